#!/usr/bin/env python3
"""Independent reference for the enciphered byte format.

Prints one line per known-answer vector: name, plain bytes (hex), enciphered
bytes (hex). tst_bytecipher.cpp embeds this output; rerun the script and
update the table there if a vector is added.
"""
import hashlib
import struct
import zlib

KEY = 0x0123456789ABCDEF
RANDOM_BYTE = 0xA5


def crc16_x25(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0x8408 if crc & 1 else crc >> 1
    return crc ^ 0xFFFF


def qcompress(data):
    return struct.pack(">I", len(data)) + zlib.compress(data, 9)


def encipher(plain, key, random_byte, compression=0, integrity=1):
    data, flags = plain, 0
    if compression == 1:
        data, flags = qcompress(data), 1
    elif compression == 0:
        packed = qcompress(data)
        if len(data) > len(packed):
            data, flags = packed, 1
    prefix = b""
    if integrity == 1:
        flags += 2
        prefix = struct.pack(">H", crc16_x25(data))
    elif integrity == 2:
        flags += 4
        prefix = hashlib.sha1(data).digest()
    body = bytes([random_byte]) + prefix + data
    key_bytes = key.to_bytes(8, "little")
    out, previous = bytearray(), 0
    for i, p in enumerate(body):
        previous = p ^ key_bytes[i % 8] ^ previous
        out.append(previous)
    return bytes([3, flags]) + bytes(out)


assert crc16_x25(b"123456789") == 0x906E
assert crc16_x25(b"") == 0x0000

VECTORS = [
    # name, plain, compression, integrity
    ("empty", b"", 0, 1),
    ("digits_checksum", b"123456789", 2, 1),
    ("hello_sha1", b"Hello, World!", 2, 2),
    ("hello_plain", b"Hello", 2, 0),
    ("repetitive_auto", b"Kelv " * 40, 0, 1),
    # Its compressed form is exactly as long (53 bytes), so the plain data is kept.
    ("equal_length_auto", b"Harmonie und Frieden fuer alle Wesen. Harmonie und Fr", 0, 1),
    ("short_always", b"abc", 1, 1),
    ("utf8_auto", "Grüße ☀ 日本".encode("utf-8"), 0, 1),
]

for name, plain, compression, integrity in VECTORS:
    cipher = encipher(plain, KEY, RANDOM_BYTE, compression, integrity)
    print(name, compression, integrity, plain.hex() or "-", cipher.hex())
