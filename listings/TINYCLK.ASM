; TINYCLK.ASM: a clock in the top right corner of the text screen, from "Writing Tiny TSRs"
; by Stayput. 300 bytes, 448 stay resident. Flat .COM source: for MASM or TASM add the four
; lines of "Size Optimization", and write es:[4Ah] for [es:4Ah] (every segment inside the
; brackets goes in front of them), ds:[2Ch] for [2Ch], word ptr where a word goes to or
; from a dword (old1C, old2F) or stands alone (the zero to [2Ch]), offset before the
; addresses put in DX (new1C, new2F, msgok, msgin), dword ptr for far in the two JMPs,
; and names without the dot for .chain, .text, .done and .fresh.
;
; The int 1Ch handler reads the tick count from the BIOS data area every 1/18.2 s and writes
; " hh:mm:ss" in black on grey into the last nine columns of the top row of the visible page,
; in text modes only. The int 2Fh handler answers function C9h so that a second copy can tell
; it is there. The installation code after the resident part is dropped when it stays.

        org 100h
MUXID   equ 0C9h        ; int 2Fh id
SIGN    equ 'SO'        ; reply in BX
start:  jmp install
;---- resident part -----------------
old1C   dd 0
old2F   dd 0
new2F:  cmp ax,MUXID*256
        jne .chain
        mov al,0FFh     ; "installed"
        mov bx,SIGN     ; "it's me"
        iret
.chain: jmp far [cs:old2F]
new1C:  push ax
        push bx
        push cx
        push dx
        push di
        push es
        cld
        mov ax,40h
        mov es,ax       ; BIOS data
        mov di,[es:4Ah] ; columns
        sub di,9        ; " hh:mm:ss"
        shl di,1
        add di,[es:4Eh] ; visible page
        mov al,[es:49h] ; video mode
        mov bx,0B800h
        cmp al,3
        jbe .text
        mov bh,0B0h     ; mono: B000h
        cmp al,7
        jne .done       ; graphics
.text:  mov ax,[es:6Ch] ; DX:AX = ticks since midnight
        mov dx,[es:6Eh]
        mov es,bx       ; ES:DI = the clock's first cell
        mov bx,19663    ; 19663 ticks = 1080 s
        div bx          ; AX = 18-minute spans, DX = ticks
        push ax
        mov ax,1080
        mul dx
        div bx          ; AX = seconds into the span
        mov cl,60
        div cl          ; AL = minutes, AH = seconds
        mov ch,ah       ; CH = seconds
        cbw             ; AH = 0
        xchg ax,bx      ; BX = minutes into the span
        pop ax
        mov dl,18
        mul dl          ; AX = minutes in whole spans
        add ax,bx       ; AX = minutes today
        div cl          ; AL = hours, AH = minutes
        mov cl,ah       ; CL = minutes
        mov bl,' '      ; a space before the hours
        call put2       ; " hh"
        mov al,cl
        call put2       ; ":mm"
        mov al,ch
        call put2       ; ":ss"
.done:  pop es
        pop di
        pop dx
        pop cx
        pop bx
        pop ax
        jmp far [cs:old1C]
put2:   push ax         ; BL, then AL
        mov al,bl       ; as two digits
        call putc
        mov bl,':'
        pop ax
        aam             ; AH = tens, AL = ones
        push ax
        mov al,ah
        call digit
        pop ax
digit:  add al,'0'
putc:   mov ah,70h      ; black on grey
        stosw
        ret
;---- install part ------------------
PARAS   equ (install-start+100h+15)/16
install:
        mov ax,MUXID*256
        int 2Fh         ; already here?
        cmp al,0FFh
        jne .fresh
        cmp bx,SIGN
        jne .fresh
        mov dx,msgin
        mov ah,9
        int 21h
        mov ax,4C01h    ; errorlevel 1
        int 21h
.fresh: mov ax,351Ch    ; ES:BX = old
        int 21h
        mov [old1C],bx
        mov [old1C+2],es
        mov ax,352Fh
        int 21h
        mov [old2F],bx
        mov [old2F+2],es
        mov ax,251Ch    ; DS:DX = new
        mov dx,new1C
        int 21h
        mov ax,252Fh
        mov dx,new2F
        int 21h
        mov es,[2Ch]    ; environment
        mov ah,49h
        int 21h         ; free it
        mov word [2Ch],0
        mov dx,msgok
        mov ah,9
        int 21h
        mov dx,PARAS
        mov ax,3100h    ; stay, exit 0
        int 21h
msgok   db 'Clock installed.',13,10,'$'
msgin   db 'Already running.',13,10,'$'
