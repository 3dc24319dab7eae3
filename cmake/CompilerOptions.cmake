# Warning and sanitizer flags shared by every target of the project.
add_library(dadarivo_options INTERFACE)
target_compile_options(dadarivo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-qual -Wformat=2 -Wimplicit-fallthrough)
if(DADARIVO_WERROR)
  target_compile_options(dadarivo_options INTERFACE -Werror)
endif()
if(DADARIVO_SANITIZE)
  target_compile_options(dadarivo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(dadarivo_options INTERFACE -fsanitize=address,undefined)
endif()
if(MINGW)
  # mingw-w64's GCC 12 warns of overlapping copies inside std::u16string at
  # -O3 where there are none.
  target_compile_options(dadarivo_options INTERFACE -Wno-restrict)
endif()
