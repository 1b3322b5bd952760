// Precompiled header of the test executables.
#pragma once
#include "KelpPch.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
