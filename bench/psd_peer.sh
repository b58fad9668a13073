#!/usr/bin/env bash
# Our PSD import (BM_ImportPsd) beside Debian's psd-tools reading and compositing the same
# 1024 × 1024 file of 16 layers; prints both times and how many times faster ours is.
#   bash bench/psd_peer.sh [psd-tools runs, default 3]
runs="${1:-3}"
. "$(dirname "$0")/peer_common.sh"
file="$work/bench.psd"
ours=$(ours BM_ImportPsd ZEK_PSD_BENCH_FILE="$file")
peer=$(/usr/bin/python3 - "$file" "$runs" <<'PY'
import sys, time
from psd_tools import PSDImage
path, runs = sys.argv[1], int(sys.argv[2])
best = None
for _ in range(runs):
    start = time.perf_counter()
    PSDImage.open(path).composite()
    elapsed = (time.perf_counter() - start) * 1000
    best = elapsed if best is None else min(best, elapsed)
print(best)
PY
)
printf '%-28s %10s\n' reader "ms"
printf '%-28s %10.1f\n' "zek importPsd" "$ours" "psd-tools open + composite" "$peer"
/usr/bin/python3 -c "print('zek is %.1f times faster' % ($peer / $ours))"
