#pragma once

// How many unacknowledged operations one heartbeat datagram can carry.
//
// A heartbeat resends every operation the server has not acknowledged, at
// most kMaxOpsPerHeartbeat of them. Twenty-four operations with placements,
// negative coordinates (ten bytes each) and large status words pass the 1024
// bytes the sender accepts; such a datagram would be dropped whole, every
// time, and the operations would never reach the server. Sending only the
// oldest that fit keeps them flowing: the rest follow once these are acked.

#include <cstddef>
#include <cstdint>
#include <span>

#include "net/wire/NetPacket.pb.h"
#include "net/wire/WireLimits.h"

namespace Packet {

// The largest n (at most `maxOps` and unacked.size()) such that the datagram
// to the server of op code GAME, carrying `heartbeat` plus unacked[0..n) in
// its ops, is at most `maxDatagram` bytes with the game id prefix. Operations
// already in heartbeat.ops() count as part of the heartbeat. 0 when not even
// one fits.
std::size_t CountOpsThatFit(const GamePacketToServer& heartbeat, std::span<const GameOpToServer> unacked,
                            std::size_t maxOps = kMaxOpsPerHeartbeat,
                            std::size_t maxDatagram = kMaxDatagramToServer);

// Appends those operations to heartbeat.ops() and returns how many.
std::size_t AppendOpsThatFit(GamePacketToServer& heartbeat, std::span<const GameOpToServer> unacked,
                             std::size_t maxOps = kMaxOpsPerHeartbeat,
                             std::size_t maxDatagram = kMaxDatagramToServer);

}  // namespace Packet
