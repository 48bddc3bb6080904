#pragma once

namespace tollavex {

// Keeps freed picture-sized blocks in the heap for the next picture. A card picture, its
// filtered rows and its PNG file are a few megabytes each; by default the allocator maps such
// blocks fresh and unmaps them when freed, and the page faults of touching new pages cost a
// card's save a fifth of its time. Blocks up to 32 MB (the reference tables' largest too, which
// a lower bound would map afresh at every load) stay in the heap, and up to 32 MB of free heap
// is kept before it goes back to the system. Process-wide; repeating it is harmless.
void KeepPictureMemoryForReuse();

}  // namespace tollavex
