; STARTER.ASM: a correct entry for round one of the Optimization Contest, 37 bytes.
; Prints the 32 rows of the Sierpinski triangle: column x of row r is a star when
; x AND (31 - r) is zero. Flat .COM source, like every listing of the issue: for MASM
; or TASM add the four lines of "Size Optimization".
        org 100h
        mov bl,31       ; y = 31 - row
row:    mov cx,0        ; x = 0
col:    mov dl,'*'
        test cl,bl      ; x AND y
        jz put
        mov dl,' '
put:    mov ah,2
        int 21h
        inc cx
        cmp cx,32
        jne col
        mov dl,13
        int 21h
        mov dl,10
        int 21h
        dec bl
        jns row
        int 20h
