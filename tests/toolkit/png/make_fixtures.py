#!/usr/bin/env python3
# Writes the small PNG files the decoder's tests read (run once; the files are committed).
#
# Every file holds the same pattern: sample c of pixel (x, y) at depth d is
# Sample(x, y, c, d) below, which the tests compute too. Rows cycle through the five filters,
# the files between stored, fixed-code and dynamic-code deflate data ('default' lets zlib
# choose).
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def sample(x, y, c, d):
    return ((x * 37 + y * 101 + c * 59 + x * y * 11) * 40503) % (1 << d)


def palette_size(d):
    return min(1 << d, 100)


def palette_entry(i):
    return (i * 67 % 256, i * 139 % 256, (255 - i * 29) % 256)


def palette_alpha(i):
    return i * 53 % 256


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))


def pack_row(values, d):
    if d == 8:
        return bytes(values)
    if d == 16:
        return b''.join(struct.pack('>H', v) for v in values)
    bits = ''.join(format(v, '0%db' % d) for v in values)
    bits += '0' * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def filtered(kind, row, prior, step):
    out = bytearray()
    for i, v in enumerate(row):
        a = row[i - step] if i >= step else 0
        b = prior[i] if prior else 0
        c = prior[i - step] if prior and i >= step else 0
        predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - predictor) % 256)
    return bytes([kind]) + bytes(out)


def raw_data(w, h, ct, d, interlaced):
    channels = CHANNELS[ct]
    step = max(1, channels * d // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    out = b''
    for number, (x0, y0, dx, dy) in enumerate(passes):
        xs = range(x0, w, dx)
        ys = range(y0, h, dy)
        if not xs or not ys:
            continue
        prior = None
        for j, y in enumerate(ys):
            values = []
            for x in xs:
                for c in range(channels):
                    v = sample(x, y, c, d)
                    values.append(v % palette_size(d) if ct == 3 else v)
            row = pack_row(values, d)
            out += filtered((j + number) % 5, row, prior, step)
            prior = row
    return out


def compress(data, mode):
    if mode == 'stored':
        c = zlib.compressobj(0)
    elif mode == 'fixed':
        c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_FIXED)
    else:
        c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_DEFAULT_STRATEGY)
    stream = c.compress(data) + c.flush()
    block_type = (stream[2] >> 1) & 3
    wanted = {'stored': [0], 'fixed': [1], 'default': [1, 2], 'dynamic': [2]}[mode]
    assert block_type in wanted, (mode, block_type)
    return stream


def write(name, w, h, ct, d, interlaced=False, key=False, mode='default', extras=False,
          split=0):
    header = struct.pack('>IIBBBBB', w, h, d, ct, 0, 0, 1 if interlaced else 0)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
    if extras:  # ancillary chunks a decoder must skip, and a colour space it must not apply
        png += chunk(b'gAMA', struct.pack('>I', 100000)) + chunk(b'tEXt', b'Comment\0skip me')
    if ct == 3:
        n = palette_size(d)
        png += chunk(b'PLTE', b''.join(bytes(palette_entry(i)) for i in range(n)))
        if key:  # fewer alpha entries than colours: the rest stay opaque
            png += chunk(b'tRNS', bytes(palette_alpha(i) for i in range((n + 1) // 2)))
    elif key:  # the colour of pixel (1, 0) is the transparent one
        channels = CHANNELS[ct]
        png += chunk(b'tRNS', b''.join(struct.pack('>H', sample(1, 0, c, d))
                                       for c in range(channels)))
    stream = compress(raw_data(w, h, ct, d, interlaced), mode)
    pieces = [stream[i:i + split] for i in range(0, len(stream), split)] if split else [stream]
    for piece in pieces:
        png += chunk(b'IDAT', piece)
    png += chunk(b'IEND', b'')
    with open(os.path.join(HERE, name + '.png'), 'wb') as f:
        f.write(png)


write('grey1', 7, 5, 0, 1, mode='stored')
write('grey2', 7, 5, 0, 2, mode='fixed')
write('grey4', 7, 5, 0, 4)
write('grey8', 7, 5, 0, 8, mode='fixed')
write('grey16', 7, 5, 0, 16)
write('rgb8', 7, 5, 2, 8, mode='stored')
write('rgb16', 7, 5, 2, 16)
write('palette1', 7, 5, 3, 1, mode='fixed')
write('palette2', 7, 5, 3, 2)
write('palette4', 7, 5, 3, 4, mode='stored')
write('palette8', 7, 5, 3, 8)
write('greyalpha8', 7, 5, 4, 8, mode='fixed')
write('greyalpha16', 7, 5, 4, 16, mode='stored')
write('rgba8', 40, 30, 6, 8, mode='dynamic', extras=True, split=97)
write('rgba16', 7, 5, 6, 16, mode='fixed')
write('grey1key', 7, 5, 0, 1, key=True, mode='fixed')
write('grey8key', 7, 5, 0, 8, key=True)
write('grey16key', 7, 5, 0, 16, key=True, mode='stored')
write('rgb8key', 7, 5, 2, 8, key=True, mode='fixed')
write('rgb16key', 7, 5, 2, 16, key=True)
write('palette4alpha', 7, 5, 3, 4, key=True, mode='fixed')
write('palette8alpha', 23, 19, 3, 8, key=True, mode='dynamic')
write('grey1adam7', 11, 9, 0, 1, interlaced=True, mode='fixed')
write('palette2adam7', 11, 9, 3, 2, interlaced=True)
write('rgb16adam7', 11, 9, 2, 16, interlaced=True, mode='stored')
write('rgba8adam7', 11, 9, 6, 8, interlaced=True)
write('greyalpha8adam7', 5, 3, 4, 8, interlaced=True, mode='fixed')
write('rgb8adam7', 1, 1, 2, 8, interlaced=True, mode='stored')
