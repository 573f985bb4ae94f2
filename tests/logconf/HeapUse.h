#pragma once

#include <cstddef>

// Heap use of the test program that links HeapUse.cpp, counted by its own operator new and
// delete.
namespace HeapUse
{
// Starts a measure: the peak is set to what is in use now.
void StartMeasure();

// How far use rose above the start of the measure at its highest.
std::size_t PeakRise();
}
