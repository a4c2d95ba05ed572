; UPCASE4.ASM, take 4 of 4: 29 bytes, flat .COM source (MASM, TASM: byte ptr, word ptr).
; One unsigned compare finds the letters: after SUB AL,'a' everything below 'a' has wrapped
; round to a large number. The CR comes out of the SUB as 13-'a'.
        org 100h
        mov si,81h
        mov dx,si
next:   lodsb
        sub al,'a'              ; 'a'..'z' -> 0..25
        cmp al,26
        jnb keep
        sub byte [si-1],20h
keep:   cmp al,13-'a'           ; the CR, shifted like everything else
        jne next
        mov word [si],240Ah
        mov ah,9
        int 21h
        ret
