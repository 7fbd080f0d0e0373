/*
 * The account kinds; local storage saves these numbers, so they must keep their meaning.
 */
#pragma once

#include <cstdint>

enum class eAccountType : std::int32_t { Guest = 0, Facebook = 1, Twitter = 2 };
