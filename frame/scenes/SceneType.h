#pragma once
#include <cstdint>

// The content scenes of the player, by the values the start-up records carry.
enum class SceneType : int32_t {
  None = -1,
  Entry = 0,
  KestronaDummy = 1,
  Game = 2,
  Whiteboard = 3,
  MemoryGame = 4,
  Speed = 5,
  Roulette = 6,
  Zorbek = 7,
  BuzzerQuiz = 8,
  DrawingQuiz = 9,
  Martial = 10,
  Quorvel = 11,
  WorkTimer = 12,
  MartialRoomMatchingDev = 13,
  SpeedSandbox = 14,
  DrawingQuizSandbox = 15,
  TankCoopDev = 90,  // ours: the tank prototype's development scene
};
