// Ready-made settings for the game's particle effects. Each fills in a particle system's fields
// (no art: the default soft dot or the sprite the caller sets) and leaves playing to the caller.
// `scale` is the size of one world unit in the system's space: 1 in the room, about 100 under a
// UI canvas laid out in canvas units. Sizes, speeds, gravity and emitter sizes follow it.
// An effect template meant to play whenever it is shown (confetti, smoke, sparkle objects that
// the game activates) also sets playOnAwake; apply the preset in the template's builder, before
// the system wakes.
#pragma once

namespace kh {

class ParticleSystem;

// A single burst of tumbling paper bits thrown up and falling back, in bright colours.
void ConfettiBurst(ParticleSystem& ps, float scale = 1.0f);
// A short grey puff that swells, rises a little and fades (left where a found clue was).
void SmokePuff(ParticleSystem& ps, float scale = 1.0f);
// A container bursting: a ring of wood-coloured chips flung out sideways, a little dust, gone in
// half a second (seen from above, so the chips fly across the floor rather than up).
void SplinterBurst(ParticleSystem& ps, float scale = 1.0f);
// A looping twinkle of small warm glints around the object.
void Sparkle(ParticleSystem& ps, float scale = 1.0f);
// Brief glints on a coin's face, repeating every 1.2 s.
void CoinShine(ParticleSystem& ps, float scale = 1.0f);

}  // namespace kh
