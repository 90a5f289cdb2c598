// The sounds of the test data set: short synthesised effects under se\ and a
// title tune under bgm\. The game plays them from streams of the stored
// bytes, so they are stored as they are.

#include <cstdio>
#include <cstdlib>

#include "tools/lib/testdata.h"
#include "tools/lib/tone_synth.h"
#include "tools/lib/wav_writer.h"

namespace {

constexpr u32 kLowRate = 22050;
constexpr u32 kHighRate = 44100;

// Equal-tempered pitches of the notes the tunes use.
constexpr f32 C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, G5 = 783.99f, A5 = 880.0f, B5 = 987.77f,
              C6 = 1046.5f;

Note Tone(Waveform wave, f32 hz, u32 ms, f32 level = 0.5f) { return {wave, hz, hz, ms, level}; }
Note Glide(Waveform wave, f32 fromHz, f32 toHz, u32 ms) { return {wave, fromHz, toHz, ms, 0.5f}; }
Note Noise(u32 ms, f32 level) { return {Waveform::NOISE, 0.0f, 0.0f, ms, level}; }
Note Rest(u32 ms) { return {Waveform::SINE, 0.0f, 0.0f, ms, 0.0f}; }

void Add(std::vector<PackItem>* items, const char* name, const std::vector<Note>& notes,
         u32 rate = kLowRate, bool stereo = false) {
  std::vector<i16> samples = RenderNotes(notes, rate);
  if (stereo) samples = ToStereo(samples);
  PackItem item{name, {}, false};
  if (!MakeWav(samples, rate, stereo ? 2 : 1, &item.data)) {
    // The notes above are fixed; this only fails if the writer is broken.
    std::fprintf(stderr, "testdata: cannot make %s\n", name);
    std::abort();
  }
  items->push_back(std::move(item));
}

}  // namespace

void AddSoundFiles(std::vector<PackItem>* items) {
  using W = Waveform;
  // The menus' cursor, decide, cancel, refused and done sounds.
  Add(items, "se\\01.wav", {Tone(W::SINE, A5, 50)});
  Add(items, "se\\02.wav", {Tone(W::SQUARE, E5, 50, 0.3f), Tone(W::SQUARE, B5, 70, 0.3f)});
  Add(items, "se\\03_cancel.wav", {Glide(W::TRIANGLE, 700.0f, 300.0f, 120)});
  // The message window's key wait answered.
  Add(items, "se\\04.wav", {Tone(W::SINE, C6, 40), Tone(W::SINE, G5, 40)});
  Add(items, "se\\05_error.wav", {Tone(W::SQUARE, 180.0f, 150, 0.3f)});
  // The message window and the picture window opening.
  Add(items, "se\\06_menu.wav", {Glide(W::TRIANGLE, 500.0f, 1000.0f, 100)});
  Add(items, "se\\07_mwindowop.wav", {Glide(W::SINE, 400.0f, 800.0f, 80)});
  Add(items, "se\\08_dwindowop.wav", {Glide(W::TRIANGLE, 300.0f, 900.0f, 150)});
  Add(items, "se\\09_lvok.wav",
      {Tone(W::TRIANGLE, C5, 60), Tone(W::TRIANGLE, E5, 60), Tone(W::TRIANGLE, G5, 120)});
  // The level-up window: a level raised, a level given back.
  Add(items, "se\\84_lvup.wav", {Glide(W::TRIANGLE, 600.0f, 1200.0f, 80)});
  Add(items, "se\\85_lvdown.wav", {Glide(W::TRIANGLE, 1200.0f, 600.0f, 80)});
  // Fighting: a swing, a hit, and the low-health warning in CD quality stereo.
  Add(items, "se\\10_sword.wav", {Noise(120, 0.35f)});
  Add(items, "se\\13_swordhit.wav", {Noise(40, 0.5f), Glide(W::SINE, 200.0f, 80.0f, 80)});
  Add(items, "se\\1f_hp_danger.wav",
      {Tone(W::SQUARE, 1000.0f, 70, 0.25f), Rest(50), Tone(W::SQUARE, 1000.0f, 70, 0.25f)},
      kHighRate, true);

  // Effects and drops: a defeat, orbs and coins, magic and the auction's bell.
  Add(items, "se\\14_enedead.wav", {Noise(60, 0.4f), Glide(W::SQUARE, 300.0f, 60.0f, 100)});
  Add(items, "se\\15_expitem.wav", {Tone(W::SINE, C6, 30, 0.3f)});
  Add(items, "se\\16_coinfall.wav", {Tone(W::TRIANGLE, B5, 25, 0.3f)});
  Add(items, "se\\17_coinget.wav", {Tone(W::SQUARE, B5, 40, 0.25f), Tone(W::SQUARE, 1318.5f, 60, 0.25f)});
  Add(items, "se\\20_magic_hpup2.wav", {Glide(W::SINE, 400.0f, 1200.0f, 200)});
  Add(items, "se\\21_magic_glass.wav", {Noise(30, 0.3f), Tone(W::SINE, 2000.0f, 80, 0.3f)});
  Add(items, "se\\22_magic_start.wav", {Glide(W::TRIANGLE, 200.0f, 800.0f, 150)});
  Add(items, "se\\23_magic_fire1.wav", {Noise(100, 0.4f)});
  Add(items, "se\\24_magic_fire2.wav", {Noise(60, 0.4f), Noise(60, 0.2f)});
  Add(items, "se\\29_anc_start.wav", {Tone(W::SINE, G5, 80), Tone(W::SINE, C6, 120)});
  Add(items, "se\\2a_anc_end.wav", {Tone(W::SINE, C6, 80), Tone(W::SINE, G5, 120)});
  Add(items, "se\\41_magic_hpup.wav", {Glide(W::SINE, 600.0f, 1400.0f, 160)});
  // The room clear: the banner's two chords, the reward, and the timer's ticks.
  Add(items, "se\\18_destinyov.wav", {Tone(W::TRIANGLE, C5, 80), Tone(W::TRIANGLE, G5, 160)});
  Add(items, "se\\19_destinyov2.wav", {Tone(W::TRIANGLE, E5, 80), Tone(W::TRIANGLE, C6, 160)});
  Add(items, "se\\1b_timeup1.wav", {Tone(W::SQUARE, 800.0f, 40, 0.25f)});
  Add(items, "se\\1c_timeup2.wav", {Tone(W::SQUARE, 1200.0f, 40, 0.25f)});
  Add(items, "se\\1d_timeup3.wav", {Glide(W::SQUARE, 600.0f, 150.0f, 250)});
  // The magic scroll's shatter: the burst, the turn and the landing.
  Add(items, "se\\97_magicscr1.wav", {Noise(40, 0.4f), Glide(W::SINE, 1500.0f, 400.0f, 120)});
  Add(items, "se\\98_magicscr2.wav", {Glide(W::TRIANGLE, 300.0f, 900.0f, 120)});
  Add(items, "se\\99_magicscr3.wav",
      {Tone(W::SINE, G5, 60), Tone(W::SINE, C6, 60), Tone(W::SINE, 1568.0f, 160)});

  // Two seconds of an arpeggio for the title; it loops from its start.
  std::vector<Note> tune;
  for (f32 hz : {C5, E5, G5, C6, B5, G5, E5, D5}) tune.push_back(Tone(W::TRIANGLE, hz, 250, 0.4f));
  Add(items, "bgm\\A_Title.wav", tune);
  // The field area's and the road area's tunes, and the field's own landing
  // thud.
  Add(items, "bgm\\W4Villg.wav", {Tone(W::SINE, G5, 300, 0.3f), Tone(W::SINE, E5, 300, 0.3f)});
  Add(items, "bgm\\W1World.wav", {Tone(W::SQUARE, C5, 300, 0.2f), Tone(W::SQUARE, G5, 300, 0.2f)});
  Add(items, "se\\land.wav", {Noise(50, 0.5f), Glide(W::SINE, 160.0f, 60.0f, 90)});
  // The dungeon title card's opening and the end of its glow.
  Add(items, "se\\0d_dungeon1.wav", {Glide(W::TRIANGLE, 200.0f, 400.0f, 300)});
  Add(items, "se\\0e_dungeon2.wav", {Tone(W::SINE, C5, 120), Tone(W::SINE, G5, 240)});
}
