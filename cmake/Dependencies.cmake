# Every dependency comes from a Debian package; nothing is downloaded at build time.
find_package(Threads REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 2 REQUIRED CONFIG)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
# SDL reaches the sound card through libasound; the host quiets its own error lines.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(LIBISAL REQUIRED IMPORTED_TARGET libisal)
if(QV_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The strict PNG reader of the tests: other implementations than the game writes with.
  find_package(ZLIB REQUIRED)
  pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
endif()
if(QV_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  pkg_check_modules(LIBPLIST REQUIRED IMPORTED_TARGET libplist-2.0)
  # Other PNG decoders, only to compare ours with.
  if(NOT SPNG_FOUND)
    pkg_check_modules(SPNG IMPORTED_TARGET spng)
  endif()
  find_path(STB_IMAGE_DIR stb_image.h PATH_SUFFIXES stb)
endif()

# Debian's fonts-noto-cjk: the game's two font paths are served by these faces.
set(QV_CJK_FONT_DIR "/usr/share/fonts/opentype/noto" CACHE PATH "Folder of the Noto CJK fonts")
