// orv_make_art <directory>: writes orveler.ico, step1.bmp and step2.bmp into the directory.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/art/art_files.h"

// Returns 2 for a wrong argument count and 1 at the first file that fails, leaving files already
// written in place. The directory must exist, as opening a stream does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::string directory = argv[1];
  for (const orv::art::ArtFile& file : orv::art::MakeArtFiles()) {
    const std::string path = directory + "/" + std::string(file.name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(
        reinterpret_cast<const char*>(file.bytes.data()),
        static_cast<std::streamsize>(file.bytes.size()));
    // A failed open also ends up here, because it leaves the stream in its fail state and the
    // write then does nothing.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), file.bytes.size());
  }
  return 0;
}
