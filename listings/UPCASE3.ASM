; UPCASE3.ASM, take 3 of 4: 31 bytes, flat .COM source (MASM, TASM: byte ptr, word ptr).
; DOS ends the tail with a CR, so the loop stops on it and needs no count. The letters are
; changed in place, a line feed and a '$' go behind the CR, and function 9 prints the lot.
        org 100h
        mov si,81h              ; the command tail
        mov dx,si               ; where function 9 will print from
next:   lodsb
        cmp al,'a'
        jb keep
        cmp al,'z'
        ja keep
        sub byte [si-1],20h     ; upper case, in place
keep:   cmp al,13               ; the CR at the end?
        jne next
        mov word [si],240Ah     ; LF and '$' after it
        mov ah,9                ; DOS: print the string at DS:DX
        int 21h
        ret
