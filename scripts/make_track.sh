#!/usr/bin/env bash
# Renders one music track from its ABC score to a levelled Ogg Vorbis file.
#
#   scripts/make_track.sh IN.abc OUT.ogg
#
# A score is one tune in one metre and one tempo, every voice the same whole number of bars long. It loops: the
# file lasts exactly those bars, and the notes and the reverb that ring past the last bar line are laid over the
# opening, where they would sound when the track comes round again. A score holding the line "% once" is a one-shot
# instead: it keeps its ring-out and ends in silence.
#
# Every file comes out at the same loudness (kRms) with its peaks held under kPeak, so that no track is louder than
# another and nothing clips. Set MAKE_TRACK_KEEP=DIR to keep the intermediate files there.
set -euo pipefail

readonly kRate=44100
readonly kRms=0.11        # about -19 dBFS
readonly kPeak=0.89       # -1 dBFS, which leaves room for the encoder
readonly kQuality=5       # Vorbis quality, 0 to 10
readonly kGain=0.6        # the synthesiser's master gain: low enough that nothing clips before levelling
readonly kFont=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3

fail() {
    echo "$score: $*" >&2
    exit 1
}

[[ $# == 2 ]] || {
    echo "usage: $0 IN.abc OUT.ogg" >&2
    exit 2
}
score=$1
out=$2
[[ -r $score ]] || fail "cannot read this score"
for tool in abc2midi mftext fluidsynth sox soxi; do
    command -v "$tool" >/dev/null || fail "needs $tool (see scripts/packages.txt)"
done
[[ -r $kFont ]] || fail "needs the sound font $kFont (see scripts/packages.txt)"

# Quiet unless something fails, and the same on every run (sox otherwise dithers at random).
sox() { command sox -V1 -R "$@"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Score to MIDI. The converter reports bad notes and miscounted bars but still succeeds, so its words decide.
abc2midi "$score" -o "$work/score.mid" -silent >"$work/abc.log" 2>&1 || fail "$(cat "$work/abc.log")"
if grep -E '^(Error|Warning)' "$work/abc.log" >&2; then
    fail "the score has the faults above"
fi

# The loop length from the metre, the tempo and the bars that the voices fill.
mftext "$work/score.mid" >"$work/score.txt"
read -r samples bars seconds < <(awk -v rate=$kRate '
    /division=/ { sub(/.*division=/, ""); division = $1 + 0 }
    /Tempo, microseconds-per-MIDI-quarter-note=/ {
        sub(/.*=/, ""); if (tempo && tempo != $1) many = 1; tempo = $1 + 0
    }
    /Time signature=/ {
        split($0, a, "signature="); split(a[2], b, " "); split(b[1], sig, "/")
        if (bar && bar != sig[1] * 4 / sig[2]) many = 1; bar = sig[1] * 4 / sig[2]
    }
    /Note on/ { notes[track] = 1 }
    /^Track start/ { track++ }
    /end of track/ { sub(/^Time=/, ""); end[track] = $1 + 0 }
    END {
        if (many) { print "many"; exit }
        if (!tempo) tempo = 500000
        if (!bar) bar = 4
        ticks = bar * division
        longest = 0; shortest = -1
        for (t in notes) {
            n = int(end[t] / ticks)
            if (n > longest) longest = n
            if (shortest < 0 || n < shortest) shortest = n
        }
        if (longest == 0 || shortest != longest) { print "uneven", shortest, longest; exit }
        s = longest * ticks * tempo / division / 1e6
        printf "%d %d %.6f\n", s * rate + 0.5, longest, s
    }' "$work/score.txt")
case $samples in
many) fail "changes its tempo or metre; a track keeps one of each" ;;
uneven) fail "has voices of different lengths ($bars and $seconds bars)" ;;
esac
once=false
grep -Eq '^% *once *$' "$score" && once=true

# MIDI to sound, in floating point so that nothing clips before it is levelled.
fluidsynth -n -i -q -r $kRate -g $kGain -O float -T wav -F "$work/raw.wav" \
    -o synth.dynamic-sample-loading=1 -o synth.reverb.room-size=0.55 -o synth.reverb.level=0.6 \
    -o synth.reverb.width=0.8 -o synth.chorus.active=0 \
    "$kFont" "$work/score.mid" >"$work/synth.log" 2>&1 || fail "$(cat "$work/synth.log")"
rendered=$(soxi -s "$work/raw.wav" 2>/dev/null)
((rendered >= samples)) || fail "rendered only $rendered of its $samples samples"

# Measures "peak rms" of a file.
measure() {
    sox "$1" -n stat 2>&1 | awk '
        /^Maximum amplitude/ { hi = $3 } /^Minimum amplitude/ { lo = -$3 } /^RMS +amplitude/ { rms = $3 }
        END { printf "%.6f %.6f\n", (hi > lo ? hi : lo), rms }'
}

# Brings a file to the common loudness: a gain to kRms, a soft limiter over the loudest notes, then a last gain back
# to kRms as far as the peaks allow.
level() {
    local from=$1 to=$2 peak rms
    read -r peak rms < <(measure "$from")
    awk -v r="$rms" 'BEGIN { exit !(r > 0.0005) }' || fail "is silent"
    sox "$from" "$to.tmp.wav" vol "$(awk -v r="$rms" -v t=$kRms 'BEGIN { print t / r }')" \
        compand 0.005,0.25 6:-90,-90,-14,-14,0,-7 0 -20
    read -r peak rms < <(measure "$to.tmp.wav")
    sox "$to.tmp.wav" "$to" vol "$(awk -v p="$peak" -v r="$rms" -v c=$kPeak -v t=$kRms \
        'BEGIN { g = t / r; if (g * p > c) g = c / p; print g }')"
    rm "$to.tmp.wav"
}

if $once; then
    # The ring-out stays; whatever still sounds once it is nearly silent is faded away.
    sox "$work/raw.wav" "$work/trimmed.wav" reverse silence 1 0.02 -66d reverse
    sox "$work/trimmed.wav" "$work/faded.wav" fade t 0 -0 0.25 pad 0 0.05
    level "$work/faded.wav" "$work/levelled.wav"
else
    # Whatever rings past the last bar is laid over the opening.
    sox "$work/raw.wav" "$work/head.wav" trim 0 "${samples}s"
    sox "$work/raw.wav" "$work/tail.wav" trim "${samples}s"
    (($(soxi -s "$work/tail.wav") < samples)) || fail "rings out for longer than its loop"
    sox -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" "$work/loop.wav"
    # The limiter has a memory, so it runs over three rounds of the loop and the middle one is kept: that round
    # starts in the state in which it ends, and the seam stays whole.
    sox "$work/loop.wav" "$work/loop.wav" "$work/loop.wav" "$work/three.wav"
    level "$work/three.wav" "$work/levelled3.wav"
    sox "$work/levelled3.wav" "$work/levelled.wav" trim "${samples}s" "${samples}s"
fi

mkdir -p "$(dirname "$out")"
sox "$work/levelled.wav" -C $kQuality "$work/track.ogg"
read -r peak rms < <(measure "$work/track.ogg")
awk -v p="$peak" 'BEGIN { exit !(p < 1) }' || fail "clips after encoding (peak $peak)"
if ! $once; then
    got=$(soxi -s "$work/track.ogg")
    ((got == samples)) || fail "encoded to $got samples, not its loop of $samples"
fi
mv "$work/track.ogg" "$out"
[[ -z ${MAKE_TRACK_KEEP:-} ]] || cp "$work"/*.wav "$work/score.mid" "$MAKE_TRACK_KEEP/"
echo "$out: $(soxi -D "$out") s, $bars bars, peak $peak, rms $rms$($once && echo ', once')"
