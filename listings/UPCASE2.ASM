; UPCASE2.ASM, take 2 of 4: the same program in 38 bytes, flat .COM source as take 1.
; DS is set already in a .COM, JCXZ and LOOP replace the compare and the count, LODSB and the
; AL forms are shorter, AH is set once (function 2 gives it back), and RET ends the program.
        org 100h
        mov si,81h              ; the command tail
        mov cl,[si-1]           ; CX = its length
        mov ch,0
        mov ah,2                ; DOS: print the character in DL
        jcxz done
next:   lodsb
        cmp al,'a'
        jb show
        cmp al,'z'
        ja show
        sub al,20h
show:   mov dl,al
        int 21h
        loop next
done:   mov dl,13
        int 21h
        mov dl,10
        int 21h
        ret                     ; to PSP:0000, INT 20h
