#!/usr/bin/env bash
# Makes one sound effect from its recipe (see content/sounds/README.md) and levels its loudness.
#
#   scripts/make_sound.sh RECIPE OUT.wav
#
# RECIPE holds "NAME [loop] LAYER [+ LAYER ...]", where each layer is a chain of SoX effects that begins with synth.
# The layers are mixed. A one-shot gets soft edges; a loop has its last quarter second laid over its start, so that
# it repeats without a seam and is a quarter second shorter than its layers. Every effect is then levelled to the
# same loudest 50 ms, with its peak kept below the ceiling.
set -euo pipefail
recipe=$1 out=$2

readonly rate=44100 overlap=0.25
readonly target_rms_db=-24 ceiling_db=-9

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

calculate() {
    awk "BEGIN {print ($1)}"
}

# A recipe names the file it was written in on a line "# from FILE".
source=$(sed -n 's/^# from //p' "$recipe")
fail() {
    echo "${source:-$recipe}: $*" >&2
    exit 1
}

read -r -d '' -a words < <(grep -v '^#' "$recipe") || true
((${#words[@]} > 1)) || fail "the recipe is empty"
name=${words[0]} loop=false
words=("${words[@]:1}")
if [[ ${words[0]} == loop ]]; then
    loop=true
    words=("${words[@]:1}")
fi

# One SoX command line per layer.
effect_names='^(bandpass|bandreject|bend|chorus|compand|contrast|echo|equalizer|fade|flanger|gain|highpass|lowpass|overdrive|pad|phaser|pitch|reverb|reverse|sinc|speed|synth|tremolo|trim|vol)$'
layers=() layer=()
for word in "${words[@]}" +; do
    if [[ $word != + ]]; then
        layer+=("$word")
        continue
    fi
    ((${#layer[@]})) || fail "$name has an empty layer"
    [[ ${layer[0]} == synth ]] || fail "each layer of $name must begin with synth, not \"${layer[0]}\""
    # The synth makes its noise or tone at full scale: the effects after it get room to ring.
    chain=(synth) headroom=false
    for word in "${layer[@]:1}"; do
        if ! $headroom && [[ $word =~ $effect_names ]]; then
            chain+=(gain -12)
            headroom=true
        fi
        chain+=("$word")
    done
    layers+=("sox -R -n -r $rate -c 1 -p ${chain[*]}")
    layer=()
done

# The layers are mixed at a quarter of their level, which leaves room for them to add up.
inputs=()
for layer in "${layers[@]}"; do inputs+=(-v 0.25 "|$layer"); done
((${#layers[@]} > 1)) && inputs=(-m "${inputs[@]}")
float=(-b 32 -e signed-integer)
# A sound starts at once: some effects (bend) lag, and leave silence before it.
sox -R "${inputs[@]}" "${float[@]}" "$scratch/raw.wav" highpass 25 silence 1 0.0005 0.01% 2>"$scratch/sox.log" || fail "the recipe of $name: $(cat "$scratch/sox.log")"
! grep -q clipped "$scratch/sox.log" || fail "a layer of $name clips: $(cat "$scratch/sox.log")"

seconds=$(soxi -D "$scratch/raw.wav")
if $loop; then
    body=$(calculate "$seconds - $overlap")
    (($(calculate "$body > $overlap"))) || fail "$name is a loop, so it must last longer than $(calculate "2 * $overlap") s"
    sox "$scratch/raw.wav" "$scratch/head.wav" trim 0 "$body" fade q "$overlap"
    sox "$scratch/raw.wav" "$scratch/tail.wav" trim "$body" fade q 0 "$overlap" "$overlap"
    sox -m -v 1 "$scratch/head.wav" -v 1 "$scratch/tail.wav" "${float[@]}" "$scratch/shaped.wav"
else
    sox "$scratch/raw.wav" "${float[@]}" "$scratch/shaped.wav" fade q 0.002 -0 0.012
fi

# Loudness is the RMS of the loudest 50 ms, taken in steps of 10 ms.
read -r peak rms < <(sox "$scratch/shaped.wav" -t dat - | awk -v block=$((rate / 100)) '
    /^;/ {next}
    {
        x = $2; if (x < 0) x = -x; if (x > peak) peak = x
        sum += $2 * $2; if (++n % block == 0) {blocks[b++] = sum; sum = 0}
    }
    END {
        blocks[b++] = sum
        for (i = 0; i < b; i++) {
            window = 0; for (j = i; j < i + 5 && j < b; j++) window += blocks[j]
            if (window > loudest) loudest = window
        }
        if (peak == 0 || loudest == 0) {print "-inf -inf"; exit}
        print 20 * log(peak) / log(10), 10 * log(loudest / (n < 5 * block ? n : 5 * block)) / log(10)
    }')
gain=$(calculate "$target_rms_db - ($rms) < $ceiling_db - ($peak) ? $target_rms_db - ($rms) : $ceiling_db - ($peak)")
sox -R "$scratch/shaped.wav" -b 16 "$scratch/levelled.wav" gain "$gain"
mv "$scratch/levelled.wav" "$out"
