#pragma once

// Every call of the global operator new in this test executable is counted.
long AllocationsSoFar();
