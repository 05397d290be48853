// The memory budget of a computation, counted per thread.

#include "model/odds/OddsWork.h"

using namespace OddsWork;

namespace OddsWork {

size_t& HeldBytes()
{
    thread_local size_t held = 0;
    return held;
}

}  // namespace OddsWork
