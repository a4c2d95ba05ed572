; UPCASE1.ASM, take 1 of 4: prints its command tail in upper case, then a new line.
; The textbook version, 58 bytes. Flat .COM source: for MASM or TASM add the four lines
; of "Size Optimization" and write ds:[80h] for [80h].
        org 100h
        mov ax,cs               ; point DS at our segment
        mov ds,ax
        mov cl,[80h]            ; CX = length of the command tail
        mov ch,0
        mov si,81h              ; SI = its first character
        cmp cx,0
        je done
next:   mov dl,[si]             ; take a character
        inc si
        cmp dl,'a'              ; a lower case letter?
        jb show
        cmp dl,'z'
        ja show
        sub dl,20h              ; then make it upper case
show:   mov ah,2                ; DOS: print the character in DL
        int 21h
        dec cx
        jnz next
done:   mov ah,2                ; carriage return
        mov dl,13
        int 21h
        mov ah,2                ; line feed
        mov dl,10
        int 21h
        mov ax,4C00h            ; DOS: end the program, errorlevel 0
        int 21h
