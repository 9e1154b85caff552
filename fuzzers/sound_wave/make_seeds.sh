#!/bin/sh
# Makes the seed corpora of the sound fuzzers: short, small files of every
# encoding the decoders take. Needs sox, ffmpeg and oggenc.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
wave="$here/corpus/sound_wave"
ogg="$here/corpus/sound_ogg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$wave" "$ogg"
sox -n -r 8000 -c 1 -b 16 "$work/mono.wav" synth 0.05 sine 440 vol 0.5
sox -n -r 11025 -c 2 -b 16 "$work/stereo.wav" synth 0.05 sine 440 sine 660 vol 0.5
sox -n -r 8000 -c 6 -b 16 "$work/six.wav" synth 0.05 sine 300 vol 0.5
cp "$work/mono.wav" "$wave/pcm16.wav"
sox "$work/mono.wav" -b 8 "$wave/pcm8.wav"
cp "$work/six.wav" "$wave/pcm6ch.wav"
for codec in adpcm_ms adpcm_ima_wav pcm_alaw pcm_mulaw; do
    ffmpeg -v error -y -i "$work/stereo.wav" -c:a $codec -f wav "$wave/$codec.wav"
done
ffmpeg -v error -y -i "$work/mono.wav" -c:a libgsm_ms -f wav "$wave/gsm.wav"
ffmpeg -v error -y -i "$work/stereo.wav" -ar 22050 -c:a libmp3lame -b:a 32k -f wav "$wave/mp3.wav"
oggenc -Q -q 0 -o "$ogg/mono.ogg" "$work/mono.wav"
oggenc -Q -q 0 -o "$work/stereo.ogg" "$work/stereo.wav"
cp "$work/stereo.ogg" "$ogg/stereo.ogg"
oggenc -Q -q 0 -o "$ogg/six.ogg" "$work/six.wav"
cat "$ogg/mono.ogg" "$work/stereo.ogg" > "$ogg/chained.ogg"
