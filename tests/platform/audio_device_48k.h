#pragma once
// The platform suite's audio device offers 48 kHz: SDL_OpenAudioDevice is
// defined by the test program itself, ahead of SDL's own, so that a caller
// that lets SDL change the rate is given 48,000 Hz, as many real devices
// give; a caller that allows no change gets its own format converted, as
// always.

namespace AudioDevice48k {

// The devices opened through the test program's SDL_OpenAudioDevice so far,
// and those of them given 48 kHz in place of the rate asked for.
int Opened();
int GivenFortyEightKilohertz();

}  // namespace AudioDevice48k
