#!/usr/bin/env bash
# Renders the icon's PNG sizes from org.pelix3.Decoder.svg (needs rsvg-convert,
# Debian package librsvg2-bin). The PNGs are committed; run this after
# changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" org.pelix3.Decoder.svg -o "org.pelix3.Decoder-$size.png"
done
