#!/usr/bin/env python3
"""Checks that a FAT12 floppy image is dated from one moment:

    floppy_dates.py IMAGE YYYY-MM-DD HH:MM:SS

Every directory entry, the volume label's included and those of any subdirectory, must carry the
moment as its date and time of writing and of creation and its day as its last access; the boot
sector's volume serial must be the one DOS makes from that moment (no hundredths), and its label
the root directory's. Prints each entry it read; exits 1 naming every entry that differs."""
import struct
import sys


def fatdate(year, month, day):
    return (year - 1980) << 9 | month << 5 | day


def fattime(hour, minute, second):
    return hour << 11 | minute << 5 | second // 2


def shown(date, time=None):
    text = f"{(date >> 9) + 1980}-{date >> 5 & 15:02}-{date & 31:02}"
    if time is not None:
        text += f" {time >> 11:02}:{time >> 5 & 63:02}:{(time & 31) * 2:02}"
    return text


def dosserial(year, month, day, hour, minute, second, hundredths=0):
    """DOS's FORMAT: the clock's words as int 21h 2Ah and 2Ch give them, added in pairs."""
    high = (year + (hour << 8 | minute)) & 0xFFFF
    low = ((month << 8 | day) + (second << 8 | hundredths)) & 0xFFFF
    return high << 16 | low


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    image = open(sys.argv[1], "rb").read()
    year, month, day = map(int, sys.argv[2].split("-"))
    hour, minute, second = map(int, sys.argv[3].split(":"))
    want_date, want_time = fatdate(year, month, day), fattime(hour, minute, second)

    (sector, per_cluster, reserved, fats, root_entries, _, _, fat_sectors) = struct.unpack_from(
        "<HBHBHHBH", image, 11)
    fat = image[reserved * sector:(reserved + fat_sectors) * sector]
    root_at = (reserved + fats * fat_sectors) * sector
    data_at = root_at + root_entries * 32
    cluster_bytes = per_cluster * sector

    def chain(cluster):  # the clusters of a file or directory, from the FAT's 12-bit entries
        while 2 <= cluster < 0xFF8:
            yield cluster
            pair = struct.unpack_from("<H", fat, cluster * 3 // 2)[0]
            cluster = pair >> 4 if cluster & 1 else pair & 0xFFF

    faults, label, seen = [], None, 0

    def walk(entries, where):
        nonlocal label, seen
        for i in range(0, len(entries) - 31, 32):
            entry = entries[i:i + 32]
            if entry[0] == 0:
                return
            attr = entry[11]
            if entry[0] == 0xE5 or attr == 0x0F:  # deleted, or a long name's part (undated)
                continue
            name = entry[:8].decode("cp437").rstrip() + (
                "." + entry[8:11].decode("cp437").rstrip() if entry[8:11].strip() else "")
            if entry[0] == ord(".") and attr & 0x10:
                continue
            ctenths, ctime, cdate, adate, _, mtime, mdate, first = struct.unpack_from(
                "<BHHHHHHH", entry, 13)
            what = f"{where}{name}"
            if attr & 0x08:
                label, what = entry[:11], f"label {name}"
            seen += 1
            print(f"{what:24} written {shown(mdate, mtime)}, created {shown(cdate, ctime)}"
                  f" +{ctenths * 10} ms, read {shown(adate)}")
            if (mdate, mtime) != (want_date, want_time):
                faults.append(f"{what} written {shown(mdate, mtime)}")
            if (cdate, ctime, ctenths) != (want_date, want_time, 0):
                faults.append(f"{what} created {shown(cdate, ctime)} +{ctenths * 10} ms")
            if adate != want_date:
                faults.append(f"{what} read {shown(adate)}")
            if attr & 0x10 and not attr & 0x08:
                walk(b"".join(image[data_at + (c - 2) * cluster_bytes:][:cluster_bytes]
                              for c in chain(first)), f"{what}\\")

    walk(image[root_at:data_at], "")
    if seen == 0:
        faults.append("no directory entries")

    serial = struct.unpack_from("<I", image, 0x27)[0]
    want_serial = dosserial(year, month, day, hour, minute, second)
    print(f"serial {serial >> 16:04X}-{serial & 0xFFFF:04X}, label {image[0x2B:0x36]!r}")
    if image[0x26] != 0x29:
        faults.append("the boot sector has no serial and label (no 29h signature)")
    elif serial != want_serial:
        faults.append(f"serial {serial >> 16:04X}-{serial & 0xFFFF:04X}, expected "
                      f"{want_serial >> 16:04X}-{want_serial & 0xFFFF:04X}")
    if label is None:
        faults.append("no volume label in the root directory")
    elif image[0x2B:0x36] != label:
        faults.append(f"boot sector label {image[0x2B:0x36]!r}, root directory's {label!r}")

    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if faults:
        print(f"every date expected at {sys.argv[2]} {sys.argv[3]}", file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
