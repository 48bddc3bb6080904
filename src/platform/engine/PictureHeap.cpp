#include "platform/engine/PictureHeap.h"

#include <cstdlib>  // names the C library, for the check below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tollavex {

void KeepPictureMemoryForReuse() {
#if defined(__GLIBC__)
    constexpr int MAPPED_FROM_BYTES = 32 << 20;
    constexpr int KEPT_FREE_BYTES = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, MAPPED_FROM_BYTES);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
#endif
}

}  // namespace tollavex
