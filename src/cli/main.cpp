// vsl-report: the headless results report.

#include <iostream>
#include <string>
#include <vector>

#include "cli/report.h"
#include "save/platform.h"

int main(int argc, char** argv) {
  vsl::KeepRunningBeyondFileSizeLimit();
  const std::vector<std::string> args = vsl::CommandLineArguments(argc, argv);
  // Passing std::cout itself lets RunReport refuse a standard output redirected onto an input; its
  // return becomes the exit status.
  return vsl::RunReport(args, std::cout, std::cerr);
}
