// Entry point of the Deckforge console tool.
#include <iostream>
#include <string>
#include <vector>

#include "deckforge/Deckforge.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = deckforge::Run(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
