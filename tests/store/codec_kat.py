#!/usr/bin/env python3
"""Known-answer values for tst_PageCodec, computed from the published scheme
(PDF standard security handler key padding, MD5, RC4, AES-128-CBC) without our
C++ code: MD5 from hashlib, RC4 written out below, AES-128-CBC by `openssl enc`.
Run once; the printed values are pasted into tst_PageCodec.cpp.

  codec_kat.py                       print the known answers
  codec_kat.py dec|enc KEYHEX IN OUT  decrypt / encrypt a whole database file
                                     (used by tst_CodecFileFormat)"""
import hashlib
import subprocess
import struct

PAD = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def md5(b):
    return hashlib.md5(b).digest()


def password_key(pw):
    n = min(len(pw), 32)
    user_pad = pw[:n] + PAD[: 32 - n]
    owner_pad = PAD
    d = md5(owner_pad)
    for _ in range(50):
        d = md5(d)
    owner_key = user_pad
    for i in range(20):
        owner_key = rc4(bytes(x ^ i for x in d), owner_key)
    d = md5(user_pad + owner_key)
    for _ in range(50):
        d = md5(d)
    return d


def page_key(key, pgno):
    return md5(key + struct.pack("<I", pgno) + b"sAlT")


def page_iv(pgno):
    z = pgno + 1
    out = b""
    for _ in range(4):
        k = z // 52774
        z = 40692 * (z - 52774 * k) - 3791 * k
        if z < 0:
            z += 2147483399
        out += struct.pack("<I", z)
    return md5(out)


def aes_cbc(key, iv, data, decrypt=False):
    args = ["openssl", "enc", "-aes-128-cbc", "-nopad", "-K", key.hex(), "-iv", iv.hex()]
    if decrypt:
        args.append("-d")
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


def decrypt_page(key, page, pgno):
    if pgno != 1:
        return aes_cbc(page_key(key, pgno), page_iv(pgno), page, True)
    run2 = aes_cbc(page_key(key, 1), page_iv(1), page[8:16] + page[24:], True)
    if run2[:8] != page[16:24]:
        raise SystemExit("page 1 does not decrypt under this key")
    return b"SQLite format 3\x00" + run2


def encrypt_page(key, page, pgno):
    if pgno != 1:
        return aes_cbc(page_key(key, pgno), page_iv(pgno), page)
    run1 = aes_cbc(page_key(key, 1), page_iv(1), page[:16])
    run2 = aes_cbc(page_key(key, 1), page_iv(1), page[16:])
    return run1[:8] + run2[:8] + page[16:24] + run2[8:]


def convert_file(mode, key_hex, src, dst):
    key = password_key(bytes.fromhex(key_hex))
    data = open(src, "rb").read()
    size = int.from_bytes(data[16:18], "big")
    size = 65536 if size == 1 else size
    convert = decrypt_page if mode == "dec" else encrypt_page
    pages = [convert(key, data[i:i + size], i // size + 1) for i in range(0, len(data), size)]
    open(dst, "wb").write(b"".join(pages))


if __name__ == "__main__":
    import sys
    if len(sys.argv) == 5:
        convert_file(*sys.argv[1:5])
        raise SystemExit(0)
    default = b"Rk7wTq2H\x00\x00"
    for name, pw in [("default", default), ("abc", b"abc"), ("empty", b""), ("long40", bytes(range(40)))]:
        print(name, password_key(pw).hex())
    k = password_key(default)
    for pgno in [1, 2, 1000, 1073741823]:
        print("pagekey", pgno, page_key(k, pgno).hex(), "iv", page_iv(pgno).hex())
    # page 2 of 512 bytes with bytes i & 0xff
    page = bytes(i & 0xFF for i in range(512))
    c = aes_cbc(page_key(k, 2), page_iv(2), page)
    print("page2_first16", c[:16].hex(), "last16", c[-16:].hex())
    # page 1 of 512 bytes: header text, page size 512, versions 1/1, reserved 0,
    # fractions 64/32/32, then bytes i & 0xff
    p1 = bytearray(i & 0xFF for i in range(512))
    p1[0:16] = b"SQLite format 3\x00"
    p1[16:24] = bytes([0x02, 0x00, 1, 1, 0, 64, 32, 32])
    p1 = bytes(p1)
    run1 = aes_cbc(page_key(k, 1), page_iv(1), p1[0:16])
    run2 = aes_cbc(page_key(k, 1), page_iv(1), p1[16:])
    stored = run1[:8] + run2[:8] + p1[16:24] + run2[8:]
    print("page1_first32", stored[:32].hex(), "last16", stored[-16:].hex())
