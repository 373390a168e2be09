// The rows of a system's new ports: a numbered run, a custom port, or the ports of splitters.
#pragma once

#include "model/PortPlan.h"
#include "model/uGlobals.h"

// A kind of port is one row, or a transmitting and a receiving one.
enum TPortKind { pkPair, pkSingleTXO, pkSingleRXI, pkNoDirection };
inline const TTexts PortKindCaptions = {"TXO/RXI Port", "Single Fibre TXO", "Single Fibre RXI", "No Direction"};

// What all new ports of the system have in common.
TOrmPort NewSystemPort(const TOrmNode& system, const std::string& notes, const std::string& userName);

// Each fills in copies of `port`.

// With a custom port entered, that one alone.
TResult<TPortPlan> BuildSystemPorts(TOrmPort port, TPortKind kind, const TSysAddPorts_State& entries);

struct TSplitterSide {
    std::string Rack;
    int Shelf = 0;
    int FirstPort = 0;
    int NumPorts = 0; // two outputs share one port number
    TTermType TermType = omLCAPC;
};

TResult<TPortPlan> BuildSplitterPorts(TOrmPort port, const TSplitterSide& inputs, const TSplitterSide& outputs);
