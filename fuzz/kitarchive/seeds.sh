#!/usr/bin/env bash
# Seeds of the archive, XML and image readers: an archive made by ksdb with a plain record and
# a picture record, and a font description in the form fontbake writes.
#   fuzz/kitarchive/seeds.sh BUILD OUT     writes OUT/fuzz_kitarchive/, OUT/fuzz_kitxml/, OUT/fuzz_kitimage/;
#                                          builds ksdb in BUILD
set -euo pipefail
build=$1
out=$2
cmake --build "$build" -j"${JOBS:-4}" --target ksdb >/dev/null
ksdb=$build/tools/ksdb
[ -d "$ksdb" ] && ksdb=$ksdb/ksdb
mkdir -p "$out/fuzz_kitarchive" "$out/fuzz_kitxml" "$out/fuzz_kitimage"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/sentinel-seeds.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cat > "$tmp/font.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<font name="Small" size="12" lineheight="14" ascent="11">
  <glyph code="65" x="0" y="0" w="7" h="9" ox="0" oy="2" adv="8"/>
  <glyph code="382" x="8" y="0" w="6" h="11" ox="0" oy="0" adv="7"/>
</font>
XML
cp "$tmp/font.xml" "$out/fuzz_kitxml/font.xml"

# A 16 x 8 RGBA picture of two 8 x 8 patterns.
python3 - "$tmp/patterns.png" <<'PY'
import struct, sys, zlib
w, h = 16, 8
rows = b''.join(b'\0' + b''.join(bytes((x * 16, y * 32, 128, 255)) for x in range(w)) for y in range(h))
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
    + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
PY
# The image target's first two bytes are the pattern size.
{ printf '\010\010'; cat "$tmp/patterns.png"; } > "$out/fuzz_kitimage/patterns"
"$ksdb" add "$tmp/seed.ksdb" font.xml "$tmp/font.xml" >/dev/null
"$ksdb" add "$tmp/seed.ksdb" patterns "$tmp/patterns.png" --image 8 8 >/dev/null
cp "$tmp/seed.ksdb" "$out/fuzz_kitarchive/seed.ksdb"
