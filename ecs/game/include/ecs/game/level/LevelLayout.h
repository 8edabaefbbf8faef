#pragma once

namespace doorzone::level_layout {

// The numbers of the level generator (GameInitializeSystem), in metres along the road unless said otherwise.
// The scene's content (meshes, anchors, the road's size) reads the chunk length from here.

// Road chunks, each this long; chunk i stands i lengths past the chunk anchor.
inline constexpr int kChunkLength = 28;
// A level has the scene's number of chunks plus this many per level number.
inline constexpr int kChunksPerLevel = 2;
// Car slots per chunk (anchors "Car0".."Car5"); the first two chunks and the last get no cars.
inline constexpr int kCarSlots = 6;
inline constexpr int kCarFreeChunksAtStart = 2;
// A slot holds a car when a draw in 0..99 is at most kCarFillBase + kCarFillPerLevel x level.
inline constexpr int kCarFillBase = 33;
inline constexpr int kCarFillPerLevel = 5;

// The ramp's foot stands this far before the end of the road; the finish line this far past the foot.
inline constexpr float kRampBeforeRoadEnd = 14.0f;
inline constexpr float kFinishLinePastRamp = 60.0f;
inline constexpr float kFinishLineHeight = -0.47f;

// Springboards (from kSpringboardsFromLevel on, one per level number) and scooters (from kScootersFromLevel
// on, level + kExtraScooters of them) are spread over stretches that start kObstaclesStartZ into the road:
// one draw per equal segment.
inline constexpr int kObstaclesStartZ = 56;
inline constexpr int kSpringboardsFromLevel = 3;
// The springboards' stretch is the road less this.
inline constexpr int kSpringboardStretchShortening = 84;
inline constexpr float kSpringboardX = 1.22f;
inline constexpr int kScootersFromLevel = 5;
inline constexpr int kExtraScooters = 5;
// The scooters' stretch: whole chunks of the road's count divided by this, less kScooterStretchShortening.
inline constexpr float kScooterStretchDivisor = 1.8f;
inline constexpr int kScooterStretchShortening = 20;
// Scooters wait on the pavements' edges, this far either side of the centre line.
inline constexpr float kScooterX = 5.24f;
// Where the scooters stop crossing: this far before the end of the road.
inline constexpr float kScooterFinishBeforeRoadEnd = 16.0f;

// The rider's forward speed when a level starts or a saved one is restored.
inline constexpr float kStartSpeed = 10.0f;

// Where the bicycle rides, either side of the centre line: PlayerConfigSettings' default, which the game
// scene keeps; the scene's springboards are drawn there.
inline constexpr float kBicycleLaneX = 1.75f;

}  // namespace doorzone::level_layout
