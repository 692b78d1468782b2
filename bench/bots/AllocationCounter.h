#pragma once

// Counts every operator new of the process, so that a region's count is exact. With the
// environment variable FLAGFALL_ALLOC_SITES set, the call stacks of the allocations made while
// sites are recorded are kept too, and the busiest ones are printed at exit as module and offset
// lines for addr2line. FLAGFALL_ALLOC_SITES=quiet keeps only the frames ended as quiet.
long AllocationCount();
void RecordAllocationSites(bool on);
// Closes a frame's sites: kept unless only quiet frames are asked for and this one was not.
void EndAllocationFrame(bool quiet);
