// Picking: the card under the pointer, found by drawing the table once more in selection mode.
#pragma once
#include <cstdint>
#include <string>

namespace cardtable {

extern uint8_t pickflag;
extern int32_t selcard, lastselcard, presetselcard;
extern int32_t seltablestack, seltableindex, prevtablestack, prevtableindex;
extern std::string pickdebugtext;

// The stack of the hand the local player picks cards from: 1, but in Old Maid the seat drawn from.
int32_t pickhand();
bool ispickhand(int32_t stack);

// Pointer in window pixels; answers selcard after the test.
int32_t picktest(int32_t x, int32_t y);

// Chooses among the hit names of one test and decodes the best one (exposed for tests):
// ownhand = the pick hand is stack 1 outside Old Maid.
int32_t choosehit(const uint32_t* names, int32_t count, bool ownhand);
// The hand index a hit name stands for (0 for a table card, whose stack and index are written);
// in Old Maid the name is seat * 100 + index and the seat goes to stack.
int32_t decodehit(int32_t best, bool oldmaid, int32_t& stack, int32_t& index);

// The upper 3 x 3 part of a column-order 4 x 4 matrix times (x, y, z).
void mattransform(const double* m, float* out, float x, float y, float z);
// Inverse of the upper 3 x 3 part into the upper 3 x 3 part of out (other elements kept).
void matinverse3(const double* m, double* out);

} // namespace cardtable
