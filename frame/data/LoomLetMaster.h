/*
 * A settings record that converts to and from JSON; a key absent from the input takes its
 * initialiser here, so a reply holding only input_time still gives default_draw_time 45.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

// Loomlet's settings from the server's master reply.
struct LoomLetMaster {
  int32_t default_draw_time = 45;
  int32_t default_question_per_user = 6;
  std::vector<int32_t> draw_times{15, 30, 45, 60, 90, 120};
  int32_t input_time = 30;
  int32_t max_question_per_user = 8;

  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(LoomLetMaster, default_draw_time,
                                              default_question_per_user, draw_times, input_time,
                                              max_question_per_user)
};
