#!/usr/bin/env bash
# Makes the local ad server's test video (tools/ad-server.mjs): four seconds of a drawn test
# ad with a tone, as WebM (VP8/Vorbis) and MP4 (H.264/AAC), so either kind of browser plays one.
#
#   tools/make-ad-media.sh OUT_DIR
set -euo pipefail
out="${1:?usage: tools/make-ad-media.sh OUT_DIR}"
mkdir -p "$out"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
video="color=c=0x1f3360:s=360x640:r=24:d=4,format=yuv420p"
video+=",drawtext=fontfile=$font:text='WEAVE':fontcolor=white:fontsize=56:x=(w-tw)/2:y=150"
video+=",drawtext=fontfile=$font:text='test video ad':fontcolor=0xf08452:fontsize=28:x=(w-tw)/2:y=230"
video+=",drawtext=fontfile=$font:text='%{eif\\:4-t\\:d}':fontcolor=white:fontsize=80:x=(w-tw)/2:y=300"
tone="sine=frequency=523:sample_rate=44100:duration=4,volume=0.2"
ffmpeg -v error -y -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libvpx -b:v 250k -c:a libvorbis -shortest "$out/ad.webm"
ffmpeg -v error -y -f lavfi -i "$video" -f lavfi -i "$tone" -c:v libx264 -pix_fmt yuv420p -preset veryfast -crf 30 \
    -c:a aac -b:a 64k -movflags +faststart -shortest "$out/ad.mp4"
