// Vellora: the patience collection.
#include "shell/Application.h"

int main() { return RunVellora(); }
