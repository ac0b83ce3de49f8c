#include "executable_file.h"

namespace protarion::version {

bool IsPeOrMzProgram(const ByteSource& file);  // pe_image.cpp
bool IsElfProgram(const ByteSource& file);     // elf_image.cpp

std::optional<FileRange> LocateVersionData(const ByteSource& file) {
  if (auto range = LocatePeVersionData(file)) return range;
  return LocateElfVersionData(file);
}

bool IsExecutableProgram(const ByteSource& file) { return IsPeOrMzProgram(file) || IsElfProgram(file); }

}  // namespace protarion::version
