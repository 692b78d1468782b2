// The one place the stb libraries are compiled: Android has no system libstb, and a second
// copy of an implementation would clash at link time.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
// Without STB_VORBIS_HEADER_ONLY this header is the implementation; users define it.
#include <stb/stb_vorbis.h>
