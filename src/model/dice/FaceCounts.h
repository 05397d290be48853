#pragma once

#include <cstdint>
#include <vector>

// How many of the next `count` dice of `sides` sides show each face
// (faces[f - 1]), the generator moved past them as throwing them one by one
// would: with the vector kernels up to their sides, in blocks past them.
// False, and nothing moved, for more sides than are worth counting.
bool CountFaces(uint32_t sides, uint32_t count, std::vector<uint32_t>& faces);
