// SPDX-License-Identifier: MIT
// The program korvan: its start-up is runKorvan(), shared with the start-up benchmark and tests.
#include "application.h"

int main(int argc, char *argv[]) {
    return runKorvan(argc, argv);
}
