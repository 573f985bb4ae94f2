#pragma once

// Expected catalogue content, one row per line, cells separated by '|'.
// Texts stand in double quotes; a cell without quotes holds no text.

#include <string_view>

namespace CatalogueTables
{
// value | name | rows | count
inline constexpr std::string_view kCategoryTable = R"TABLE(
0 | "No Category" | 0, 10, 34, 39, 50, 71 | 6
1 | "Analog Synthesizers" | 2, 3, 4, 5, 6, 7, 8, 13, 27, 51, 57, 58, 68, 70, 72, 87, 91, 94, 103, 109 | 20
2 | "Digital Synthesizers" | 15, 19, 22, 25, 36, 37, 65, 66, 75, 97, 98, 102, 106 | 13
3 | "Pianos" | 9, 16, 17, 21, 23, 28, 59, 73, 88 | 9
4 | "Organs" | 11, 14, 18, 38 | 4
5 | "Vocals" | 52 | 1
6 | "Strings" | 12 | 1
7 | "Samplers" | 26, 35, 53, 69, 77, 78, 82, 84, 86, 92, 96, 101, 110 | 13
8 | "Other" | 1, 60 | 2
9 | "Effects" | 20, 24, 29, 30, 31, 32, 33, 40, 41, 42, 43, 44, 45, 46, 47, 49, 54, 55, 56, 61, 62, 63, 64, 74, 76, 79, 80, 81, 83, 85, 89, 90, 93, 95, 99, 100, 104, 105, 107, 108 | 40
10 | "Companion" | 48, 67 | 2
)TABLE";

// id | name | version | code | category | suffix | hyphenatedId
inline constexpr std::string_view kInstrumentTable = R"TABLE(
0 | "" | 0 | "" | 0 | "" | ""
1 | "Tonebay" | 4 | "tonebay2" | 8 | " " | "tonebay"
2 | "Brevon" | 3 | "brevonv" | 1 | " V" | "brevon-v"
3 | "Taskel" | 3 | "taskelv" | 1 | " V" | "taskel-v"
4 | "Gorvin" | 3 | "gorvinv" | 1 | " V" | "gorvin-v"
5 | "Lumbrel" | 3 | "lumbrelv" | 1 | " V" | "lumbrelv"
6 | "Skelvo" | 3 | "skelvov" | 1 | " V" | "skelvo-v"
7 | "Varnix" | 3 | "varnixv" | 1 | " V" | "varnix-v"
8 | "Dorlet" | 2 | "dorlet" | 1 | " V" | "dorlet-v"
9 | "Quimble" | 2 | "quimble" | 3 | " V" | "quimble-v"
10 | "Fenwor" | 0 | "fenwor" | 0 | " V" | "fenwor2"
11 | "Holdramonic" | 2 | "holdra" | 4 | " V" | "holdramonic-v"
12 | "Rilbex" | 2 | "rilbex" | 6 | " V" | "rilbex-v"
13 | "Jaswel" | 2 | "jaswel" | 1 | " V" | "jaswel-v"
14 | "Kelmora" | 1 | "kelmora" | 4 | " V" | "kelmora-v"
15 | "Nuvrel" | 2 | "nuvrel" | 2 | " V" | "nuvrel-v"
16 | "Oskane" | 1 | "oskane" | 3 | " V" | "oskane-v"
17 | "Zabrel" | 1 | "zabrel" | 3 | " V" | "zabrel-v"
18 | "Yolvet" | 1 | "yolvetv" | 4 | " V" | "yolvet-v"
19 | "Dummy Vst3" | 1 | "dummyvst3" | 2 | "" | ""
20 | "Dummy FX" | 1 | "dummyfx" | 9 | "" | ""
21 | "Wispel Processor" | 1 | "wispelprocessor" | 3 | "" | ""
22 | "Mirexa" | 7 | "mirexa" | 2 | "" | "mirexa"
23 | "Dabrin" | 1 | "dabrin" | 3 | " V" | "dabrin-v"
24 | "Filter TASKEL" | 1 | "taskelfilter" | 9 | "" | "taskel-filter"
25 | "Halvex" | 1 | "halvex" | 2 | " V" | "halvex-v"
26 | "Pendrox" | 1 | "pendrox" | 7 | " V" | "pendrox-v"
27 | "Ombrel" | 1 | "ombrelv" | 1 | " V" | "ombrel-v"
28 | "Oskane" | 2 | "oskane" | 3 | " V" | "oskane-v"
29 | "Pre Kovrim" | 1 | "kovrim" | 9 | "" | "kovrim-pre"
30 | "Pre Nolvar" | 1 | "nolvar" | 9 | "" | "nolvar-pre"
31 | "Filter DORLET" | 1 | "dorletfilter" | 9 | "" | "dorlet-filter"
32 | "Filter JASWEL" | 1 | "jaswelfilter" | 9 | "" | "jaswel-filter"
33 | "Pre Gessik" | 1 | "gessik" | 9 | "" | "gessik-pre"
34 | "VST Shell" | 1 | "shellolmet" | 0 | "" | ""
35 | "Crastel" | 1 | "crastel" | 7 | " V" | "crastel-v"
36 | "Ziventa" | 1 | "ziventa" | 2 | " V" | "ziventa-v"
37 | "Torlu" | 1 | "torlu" | 2 | " V" | "torlu-v"
38 | "Yolvet" | 2 | "yolvetv" | 4 | " V" | "yolvet-v"
39 | "Heddra" | 1 | "heddra" | 0 | "" | "heddra"
40 | "Comp BRAXEL" | 1 | "braxel" | 9 | "" | "comp-braxel"
41 | "Comp MOLTRA" | 1 | "moltra" | 9 | "" | "comp-moltra"
42 | "Comp SIVREN" | 1 | "sivren" | 9 | "" | "comp-sivren"
43 | "Rev FALDREN" | 1 | "faldren" | 9 | "" | "rev-faldren"
44 | "Delay GRELBIN" | 1 | "grelbinfx" | 9 | "" | "delay-grelbin"
45 | "Delay VENTRIL" | 1 | "ventrildelay" | 9 | "" | "delay-ventril"
46 | "Delay HUSKOL" | 1 | "huskol" | 9 | "" | "delay-huskol"
47 | "Rev PELKOR" | 1 | "pelkor" | 9 | "" | "rev-pelkor"
48 | "Drassel Connect" | 3 | "drasseleditor" | 10 | "" | "drassel-connect"
49 | "Rev TORMIK" | 1 | "tormikverb" | 9 | "" | "rev-tormik"
50 | "Quellix" | 1 | "quellix" | 0 | "" | "quellix"
51 | "Belmuth" | 1 | "mastrel" | 1 | " V" | "belmuth-v"
52 | "Fandrel" | 1 | "fandrel" | 5 | " V" | "fandrel-v"
53 | "Sterrik" | 1 | "sterrik" | 7 | " V" | "sterrik-v"
54 | "Chorus PALVERA" | 1 | "palvera" | 9 | "" | "chorus-palvera"
55 | "Flanger TRISKO" | 1 | "trisko" | 9 | "" | "flanger-trisko"
56 | "Phaser LAVRIN" | 1 | "lavrin" | 9 | "" | "phaser-lavrin"
57 | "Ostrik" | 1 | "ostrik" | 1 | " V" | "ostrik-v"
58 | "Varnix" | 4 | "varnixv" | 1 | " V" | "varnix-v"
59 | "Zabrel" | 2 | "zabrel" | 3 | " V" | "zabrel-v"
60 | "Tonebay" | 5 | "tonebay2" | 8 | " V" | "tonebay-v"
61 | "Chorus OSTRIK" | 1 | "chorusostrik" | 9 | "" | "chorus-ostrik"
62 | "Bus BOLTRAN" | 1 | "busboltran" | 9 | "" | "bus-boltran"
63 | "Comp HELVOR" | 1 | "comphelvor" | 9 | "" | "comp-helvor"
64 | "EQ FOLMIR" | 1 | "eqfolmir" | 9 | "" | "eq-folmir"
65 | "Kindrov" | 1 | "kindrov" | 2 | " V" | "kindrov-v"
66 | "Spondel" | 5 | "spondelv" | 2 | " V" | "spondel-v"
67 | "Trelbo" | 1 | "trelbov" | 10 | " V" | "trelbo-v"
68 | "Yerbil" | 1 | "yerbil" | 1 | " V" | "yerbil-v"
69 | "SFZ Engine" | 1 | "sfzengine" | 7 | "" | ""
70 | "Vantrel" | 1 | "vantrel" | 1 | " V" | "vantrel-v"
71 | "Ulverin" | 1 | "ulverin" | 0 | "" | ""
72 | "Gorvin" | 4 | "gorvinv" | 1 | " V" | "gorvin-v"
73 | "Oskane" | 3 | "oskane" | 3 | " V" | "oskane-v"
74 | "Efx SKORVA" | 1 | "skorvafx" | 9 | "" | "efx-skorva"
75 | "Rastimo" | 1 | "rastimo" | 2 | " V" | "rastimo-v"
76 | "Tape DUSKEL" | 1 | "duskel" | 9 | "" | "tape-duskel"
77 | "Ondrel STRINGS" | 2 | "ondrelstrings" | 7 | "" | "ondrel-strings"
78 | "Ondrel VOICES" | 2 | "ondrelvoices" | 7 | "" | "ondrel-voices"
79 | "Dist GORMEL" | 1 | "gormel" | 9 | "" | "dist-gormel"
80 | "Dist FENSTOR" | 1 | "fenstor" | 9 | "" | "dist-fenstor"
81 | "Dist YALMOR" | 1 | "yalmor" | 9 | "" | "dist-yalmor"
82 | "Ondrel GRAND PIANO" | 2 | "ondrelgrandpiano" | 7 | "" | "ondrel-grand-piano"
83 | "Filter VANTREL" | 1 | "vantrelfilter" | 9 | "" | "filter-vantrel"
84 | "Ondrel BRASS" | 2 | "ondrelbrass" | 7 | "" | "ondrel-brass"
85 | "Rev SELDRA" | 1 | "seldra" | 9 | "" | "rev-seldra"
86 | "Ondrel WOODWINDS" | 2 | "ondrelwoodwinds" | 7 | "" | "ondrel-woodwinds"
87 | "Pomrix" | 1 | "pomrix3" | 1 | " V" | "pomrix-v"
88 | "Quimble" | 3 | "quimble" | 3 | " V" | "quimble-v"
89 | "Efx DRELLIN" | 1 | "drellin" | 9 | "" | "efx-drellin"
90 | "Rotary VORNIK" | 1 | "vornik" | 9 | "" | "rotary-vornik"
91 | "Caskel" | 1 | "caskel" | 1 | " V" | "caskel-v"
92 | "Hobrin" | 1 | "hobrinv" | 7 | " V" | "hobrin-v"
93 | "Bus WIMSEL" | 1 | "buswimsel" | 9 | "" | "bus-wimsel"
94 | "Taskel" | 4 | "taskelv" | 1 | " V" | "taskel-v"
95 | "Efx KALVEN" | 1 | "kalven" | 9 | "" | "efx-kalven"
96 | "Ondrel KESSAR" | 2 | "ondrelkessar" | 7 | "" | "ondrel-kessar"
97 | "Gruvel" | 1 | "gruvelv" | 2 | " V" | "gruvel-v"
98 | "Xolvin" | 1 | "xolvinv" | 2 | " V" | "xolvin-v"
99 | "Bus PIRNEL" | 1 | "buspirnel" | 9 | "" | "bus-pirnel"
100 | "Tape SALNEC" | 1 | "tapesalnec" | 9 | "" | "tape-salnec"
101 | "Ondrel MALLETS" | 2 | "ondrelmallets" | 7 | "" | "ondrel-mallets"
102 | "Glemm LoFi" | 1 | "glemmlofi" | 2 | "" | "glemm-lofi"
103 | "Dorlet" | 3 | "dorletv" | 1 | " V" | "dorlet-v"
104 | "Mix TORVIN" | 1 | "torvindrums" | 9 | "" | "mix-torvin"
105 | "Efx VELMIS" | 1 | "velmis" | 9 | "" | "efx-velmis"
106 | "Glemm Sub" | 1 | "glemmsub" | 2 | "" | "glemm-sub"
107 | "Pitch BROLM" | 1 | "pitch-brolm" | 9 | "" | "pitch-brolm"
108 | "Bus DEXMOR" | 1 | "busdexmor" | 9 | "" | "bus-dexmor"
109 | "Solvank" | 1 | "solvankv" | 1 | " V" | "solvank-v"
110 | "Ondrel TOLVAN" | 2 | "ondreltolvan" | 7 | "" | "ondrel-tolvan"
)TABLE";

// id | parameter name | labels
inline constexpr std::string_view kVariationTable = R"TABLE(
0 | "" | "Undefined"
20 | "Variations" | "Stereo", "Mono"
26 | "Voice1_Pendrox_Voice_EditMode" | "Pendrox", "Pendrox", "Pendrox"
29 | "Variations" | "Stereo", "Mono"
30 | "Variations" | "Stereo", "Mono"
33 | "Variations" | "Stereo", "Mono"
40 | "Variations" | "Stereo", "Mono"
41 | "Variations" | "Stereo", "Mono"
42 | "Variations" | "Stereo", "Mono"
44 | "Variations" | "Stereo", "Mono"
45 | "Variations" | "Stereo", "Mono"
46 | "Variations" | "Stereo", "Mono"
54 | "Variations" | "Stereo", "Mono"
55 | "Variations" | "Stereo", "Mono"
56 | "Variations" | "Stereo", "Mono"
61 | "Variations" | "Stereo", "Mono"
63 | "Variations" | "Stereo", "Mono"
64 | "Variations" | "Stereo", "Mono"
79 | "Variations" | "Stereo", "MonoToStereo", "Mono"
90 | "Variations" | "Stereo", "MonoToStereo", "Mono"
95 | "Variations" | "Stereo", "MonoToStereo"
99 | "Variations" | "Stereo", "MonoToStereo", "Mono"
100 | "Variations" | "Stereo", "MonoToStereo"
108 | "Variations" | "Stereo", "MonoToStereo", "Mono"
)TABLE";

// older id | newer id
inline constexpr std::string_view kInstrumentSuccessorTable = R"TABLE(
1 | 60 
3 | 94 
4 | 72 
6 | 68 
7 | 58 
8 | 103 
9 | 88 
16 | 28 
17 | 59 
18 | 38 
28 | 73 
)TABLE";

// earlier name | current name
inline constexpr std::string_view kRenamedTable = R"TABLE(
"Tonebay 4" | "Tonebay V"
"Mastrel V" | "Belmuth V"
"Delay MEMORY-HUSKOL" | "Delay HUSKOL"
)TABLE";

// id | short name
inline constexpr std::string_view kDisplayedTable = R"TABLE(
11 | "Holdra."
60 | "Multi"
69 | "Sampler"
77 | "Ondr. STRINGS"
78 | "Ondr. VOICES"
82 | "Ondr. PIANO"
84 | "Ondr. BRASS"
86 | "Ondr. WOODWINDS"
96 | "Ondr. KESSAR"
101 | "Ondr. MALLETS"
110 | "Ondr. TOLVAN"
)TABLE";

// type | subtypes in order ("none" for an empty list)
inline constexpr std::string_view kGeneratorTypeTable = R"TABLE(
"Bass" | "Bass Line", "Hard Bass", "Plucked Bass", "Soft Bass", "Sub Bass"
"Brass & Winds" | "Brass Acoustic", "Brass Hybrid", "Brass Synth", "Winds Acoustic", "Winds Hybrid", "Winds Synth"
"Keys" | "Classic Synth Keys", "Lofi Keys", "Evolving Keys", "Percussive Keys", "Plucked Keys", "Bells", "Mallets"
"Lead" | "Solo Lead", "Poly Lead", "Big Lead", "Hard Lead", "Soft Lead", "Percussive Lead", "Plucked Lead", "Dirty Lead", "Synced Lead"
"Pad" | "Choir", "Atmosphere", "Classic Synth Pad", "Evolving Pad", "Bright Pad", "Strings Pad"
"Drums" | "Clap", "Cowbell", "Cymbal", "High Hat", "Kick", "Drum Kit", "Snare", "Tom", "Percussion", "Creative Drums", "Drum Loop"
"Sound Effects" | "Ambient SFX", "Nature Sounds", "Soundtrack", "Noise", "Creative SFX", "Machines", "Hit", "Sweeps", "Drone"
"Sequence" | "Arpeggio", "Rhythmic Sequence", "Noise Sequence", "Melodic Sequence"
"Strings" | "Bowed Strings", "Plucked Strings", "String Ensemble", "Guitar"
"Piano" | "Acoustic Grand", "Acoustic Upright", "Hybrid", "Percussive"
"Electric Piano" | "Clavinet", "Classic EP", "Creative EP", "Digital Piano"
"Organ" | "Combo Organ", "Synth Organ", "Tonewheel Organ", "Pipe Organ"
"Vocal" | "Real Choir", "Synth Choir", "Vocoder"
"Template" | none
"Custom" | none
)TABLE";

// type | subtypes in order
inline constexpr std::string_view kEffectTypeTable = R"TABLE(
"EQ" | "Classic EQ", "Dynamic EQ", "Graphical EQ", "Loudness Curve", "M/S EQ", "Resonant EQ", "Telephone FX", "Tilt", "Vocal Presence"
"Filter" | "Bandpass", "Comb Filter", "Envelope Filter", "Formant", "High pass", "Low pass", "Modulated Filter", "Multimode Filter", "Notch Filter", "Sequenced Filter", "Static Filter", "Wah FX"
"Dynamics" | "Clipper", "Compressor", "De-Esser", "Ducker", "Expander", "Gate", "Glue Comp", "Limiter", "Multiband Comp", "Levelling", "Transient Shaper", "Wobble"
"Reverb" | "Ambience Reverb", "Chamber", "Church Reverb", "Early Reflections", "FX Reverb", "Gated Reverb", "Hall", "IR Reverb", "Non Linear", "Plate", "Reverse Reverb", "Room", "Spring", "Studio Reverb"
"Delay" | "Analog Delay", "Creative Delay", "Digital Delay", "Doubler", "Looper", "M/S Delay", "Modulated Delay", "Multi-tap Delay", "Ping-Pong Delay", "Slap Delay", "Tape Delay"
"Modulation" | "Chorus", "Flanger", "Rotator", "Panner", "Phaser", "Ring Mod", "Sequenced Modulation", "Tremolo", "Vibrato", "Frequency Shifter"
"Distortion" | "Bass Amp", "Bitcrusher", "Cabinet & Speaker", "Feedback", "Fuzz", "Guitar Amp", "Multiband Distortion", "Overdrive", "Preamp", "Saturation", "Tube Distortion", "Waveshaper"
"Pitch" | "Arpeggiator", "Pitch Shifter", "Doubler", "Granular", "Harmonizer", "MicroShift", "Pitch Correction", "Octaver", "Unison/Spread", "Vocoder", "Tape Stop"
"Utilities" | "Audio Repair", "Dithering", "Gain", "Metering", "Noise Reduction", "Signal Generator", "Tuner", "Modulator", "Phase Correction"
"FX Chain" | "Bus Processing", "Channel Strip", "Mastering", "Mixing", "Multi FX"
"Other" | "Enhancer", "Exciter", "Imaging", "Mechanical", "Phase Shifter", "Spectral FX", "Sub Bass", "Surround", "Tape", "Template", "Time Stretch", "Vinyl"
"Rhythmic" | "Gated Rhythm", "Stutter", "Beat Repeat", "Groove & Swing", "Sequenced"
"Transition" | "Sweeps", "Risers"
"Texture" | "Crackles", "Ambiance", "Slow Movement", "Reverse"
"Stereo" | "Enhancer", "Modulated Stereo"
"Experimental" | "Glitches", "Sci-Fi"
"Drums" | "Kick", "Snare", "Tom", "Clap", "Natural Drums", "Processed Drums", "Creative Drums"
"Template" | none
"Custom" | none
)TABLE";

// group | count | values in order
inline constexpr std::string_view kGeneratorCharacteristicTable = R"TABLE(
"Characteristics" | 46 | "Acoustic", "Additive", " Ad Libs", "Amp", "Analog", "Arpeggiated", "Chord", "Delay", "Digital", "Distorted", "Dry", "Ensemble", "Evolving", "Filtered", "FM", "Gated", "Glide", "Glitch", "Granular", "Hoover", "Hybrid", "Layered", "Leslie", "Long", "Multi/Split", "Natural", "Noise", "Phrases", "Processed", "Random", "Reese", "Reverb", "Reversed", "Rise", "Sample-based", "Sequence/Loop", "Short", "Slow Attack", "Solo", "Stab", "Synced", "Synth", "Transient", "Tribute", "Vibrato", "Wah"
"Styles" | 25 | "Acid", "Airy", "Atmospheric", "Bizarre", "Bright", "Classic", "Clean", "Complex", "Dark", "Deep", "Dirty", "Funky", "Hard", "Harsh", "Huge", "Mellow", "Melodic", "Punchy", "Sad", "Sharp", "Simple", "Soft", "Soundscape", "Thin", "Warm"
"Genres" | 51 | "60s", "70s", "80s", "90s", "Ambient", "Bass Music", "Berlin", "Breakbeat", "Chiptune", "Cinematic", "Classical", "Disco", "Detroit", "Downtempo", "Drum & Bass", "Dub/Reggae", "Dubstep", "Electro", "Experimental", "Footwork", "Funk", "Fusion", "Future Bass", "Game Audio", "Grime", "Hard Techno", "Heavy Metal", "Hip Hop/Trap", "House", "IDM", "Industrial", "Indie Dance", "Jazz/Blues", "Jungle", "Latin", "Lofi", "Minimal", "Modern", "Pop", "Psytrance", "Reggaeton", "Rock", "Soundtrack", "Soul/R&B", "Synthwave", "Techno", "Trance", "Trip Hop", "Tropical House", "UK Garage", "World"
)TABLE";

// group | count | values in order
inline constexpr std::string_view kEffectCharacteristicTable = R"TABLE(
"Characteristics" | 39 | "Acoustic", "Bass", "Digital", "Distorted", "Drums", "Envelope Follower", "Evolving", "Feedback", "Filtered", "Gated", "Guitar", "Keys", "LFO", "Long Release", "Mechanical", "Mono", "Noise", "Orchestral", "Parallel", "Piano", "Plucks", "Random", "Resonant", "Reverse", "Rhythmic", "Rotating", "Sequenced", "Short Tail", "Side Chain", "Solid State", "Sound Effects", "Synth", "Tempo-Synced", "Threshold", "Transformer", "Transient", "Triggered", "Tube", "Vocals"
"Styles" | 27 | "Airy", "Atmospheric", "Bizarre", "Bright", "Chaotic", "Dark", "Dusty", "Fast", "Glitchy", "Harsh", "Hissy", "Hypnotic", "Loud", "Lush", "Mellow", "Metallic", "Piercing", "Pulsating", "Sci-Fi", "Shimmer", "Slammed", "Slow", "Subtle", "Thick", "Thin", "Warm", "Wide"
"Genres" | 51 | "60s", "70s", "80s", "90s", "Ambient", "Bass Music", "Berlin", "Breakbeat", "Chiptune", "Cinematic", "Classical", "Detroit", "Disco", "Downtempo", "Drum & Bass", "Dub / Reggae", "Dubstep", "Electro", "Experimental", "Footwork", "Funk", "Fusion", "Future Bass", "Game Audio", "Grime", "Hard Techno", "Heavy Metal", "Hip Hop / Trap", "House", "IDM", "Indie Dance", "Industrial", "Jazz / Blues", "Jungle", "Lofi", "Minimal", "Modern", "Neo-Classical", "Pop", "Psytrance", "Reggaeton", "Rock", "Soul / R&B", "Soundtrack", "Synthwave", "Techno", "Trance", "Trip Hop", "Tropical House", "UK Garage", "World"
)TABLE";

// old type | new type
inline constexpr std::string_view kDeprecatedTypeTable = R"TABLE(
"Brass" | "Brass & Winds"
"Guitar" | "Keys"
"Percussion" | "Drums"
"Percussive" | "Drums"
"SFX" | "Sound Effects"
"Synth Lead" | "Lead"
)TABLE";

// type | old subtype | new subtype
inline constexpr std::string_view kDeprecatedSubtypeTable = R"TABLE(
"Brass & Winds" | "Creative Brass" | "Brass Hybrid"
"Brass & Winds" | "Orchestral Brass" | "Brass Acoustic"
"Brass & Winds" | "Synth Brass" | "Brass Synth"
"Brass & Winds" | "Wind Ensemble" | "Winds Hybrid"
"Brass & Winds" | "Woodwind" | "Winds Acoustic"
"Piano" | "Cinematic Piano" | "Hybrid"
"Piano" | "Creative Piano" | "Hybrid"
"Piano" | "Grand Piano" | "Acoustic Grand"
"Piano" | "Upright Piano" | "Acoustic Upright"
)TABLE";

// old characteristic | replacement (no quotes: dropped)
inline constexpr std::string_view kDeprecatedCharacteristicTable = R"TABLE(
"Aggressive" | empty (dropped)
"Arpeggio" | empty (dropped)
"Hip Hop / Trap" | "Hip Hop/Trap"
"Initial" | empty (dropped)
"Kick" | empty (dropped)
"Long" | empty (dropped)
"Overdrive" | "Distorted"
"Phase" | empty (dropped)
"Pop/Rock" | "Pop"
"Quiet" | empty (dropped)
"Sequence" | "Sequence/Loop"
"Soundscapes" | "Soundscape"
"Synth Choir" | empty (dropped)
"Woodwind" | empty (dropped)
)TABLE";

// table (blank: same as above) | characteristic | subtype
inline constexpr std::string_view kConversionTable = R"TABLE(
kBassCharacsConversionTable | "Aggressive" | "Hard Bass"
| "Dark" | "Sub Bass"
| "Digital" | "Digital Bass"
| "Hard" | "Hard Bass"
| "Quiet" | "Sub Bass"
| "Short" | "Plucked Bass"
kLeadCharacsConversionTable | "Aggressive" | "Hard Lead"
| "Ambient" | "Soft Lead"
| "Dark" | "Soft Lead"
| "Ensemble" | "Poly Lead"
| "Funky" | "Solo Lead"
| "Hard" | "Hard Lead"
| "Quiet" | "Soft Lead"
| "Short" | "Plucked Lead"
| "Simple" | "Solo Lead"
| "Soft" | "Soft Lead"
kPadCharacsConversionTable | "Acid" | "Bright Pad"
| "Aggressive" | "Bright Pad"
| "Ambient" | "Ambient Pad"
| "Bizarre" | "Evolving Pad"
| "Bright" | "Bright Pad"
| "Complex" | "Evolving Pad"
| "Dark" | "Ambient Pad"
| "Digital" | "Bright Pad"
| "Hard" | "Bright Pad"
| "Long" | "Ambient Pad"
| "Quiet" | "Ambient Pad"
| "Simple" | "Ambient Pad"
| "Soft" | "Ambient Pad"
| "Soundtrack" | "Evolving Pad"
kSFXCharacsConversionTable | "Ambient" | "Ambient SFX"
| "Noise" | "Noise"
| "Soundtrack" | "Soundtrack"
kStringsCharacsConversionTable | "Ensemble" | "String Ensemble"
| "Long" | "Bowed Strings"
| "Short" | "Plucked Strings"
)TABLE";

}
