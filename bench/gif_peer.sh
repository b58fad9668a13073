#!/usr/bin/env bash
# Our GIF export (BM_EncodeGif: 64 frames of 200 × 200 at scale 2) beside ImageMagick's convert
# and the ffmpeg command line writing the same 64 frames (as 400 × 400 PNGs) as an animated
# GIF; prints the three times side by side (ours and ffmpeg the best of $ZEK_PEER_RUNS runs,
# default 3; convert, which takes about a minute, one run).
#   bash bench/gif_peer.sh
. "$(dirname "$0")/peer_common.sh"
ours=$(ours BM_EncodeGif ZEK_GIF_BENCH_DIR="$work")
convert=$(best_ms 1 convert -delay 10 -loop 0 -dispose background "$work"/frame*.png "$work/convert.gif")
ffmpeg=$(best_ms "${ZEK_PEER_RUNS:-3}" ffmpeg -y -v error -framerate 10 -i "$work/frame%03d.png" -loop 0 "$work/ffmpeg.gif")
printf '%-26s %10s\n' encoder ms
printf '%-26s %10.1f\n' "zek encodeDocumentGif" "$ours"
printf '%-26s %10d\n' "ImageMagick convert" "$convert" "ffmpeg" "$ffmpeg"
