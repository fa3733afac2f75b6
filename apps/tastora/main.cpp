#include <cstdio>

int main(int argc, char** argv) {
  std::puts("tastora");
  return 0;
}
