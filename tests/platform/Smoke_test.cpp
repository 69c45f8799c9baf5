/*
 * Checks that an engine with default options starts and steps once.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Builds) { ms::Engine e; e.Step(); }
