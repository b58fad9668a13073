#!/usr/bin/env bash
# Our time-lapse MP4 (BM_EncodeTimelapseMp4: 300 snapshots of 200 × 200 at scale 4, every
# snapshot plus the one-second hold) beside the ffmpeg command line encoding the same 323
# frames (as 800 × 800 PNGs) with the same settings: libx264, preset medium, crf 18, a key frame
# every 48 frames, yuv420p, faststart. Both the best of $ZEK_PEER_RUNS runs (default 3).
#   bash bench/timelapse_peer.sh
. "$(dirname "$0")/peer_common.sh"
ours=$(ours BM_EncodeTimelapseMp4 ZEK_TIMELAPSE_BENCH_DIR="$work")
peer=$(best_ms "${ZEK_PEER_RUNS:-3}" ffmpeg -y -v error -framerate 24 -i "$work/frame%03d.png" -c:v libx264 \
  -preset medium -crf 18 -g 48 -pix_fmt yuv420p -movflags +faststart "$work/peer.mp4")
printf '%-26s %10s\n' encoder ms
printf '%-26s %10.1f\n' "zek encodeTimelapseMp4" "$ours"
printf '%-26s %10d\n' "ffmpeg (PNG frames)" "$peer"
/usr/bin/python3 -c "print('ours / ffmpeg = %.2f' % ($ours / $peer))"
