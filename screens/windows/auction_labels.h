#pragma once
// What the auction window and its script say to each other: the arguments
// of AUCTION and the labels the window posts. Scripts are written with these
// names.

#include "platform/kit_types.h"

// The arguments of AUCTION.
constexpr i32 AUCTION_STATE_INPUT = 0;
constexpr i32 AUCTION_STATE_NO_INPUT = 1;
constexpr i32 AUCTION_STATE_CLOSING = 2;
constexpr i32 AUCTION_STATE_RIVAL_TURN = 3;

// The labels the window posts (the script holds those that can occur).
constexpr u32 AUCTION_LABEL_BID_TOO_LOW = 0x10001000;     // not above the price
constexpr u32 AUCTION_LABEL_BID_TOO_HIGH = 0x10002000;    // above the money held
constexpr u32 AUCTION_LABEL_BID_ACCEPTED = 0x10008000;    // + the bids she has left (0..4)
constexpr u32 AUCTION_LABEL_QUIT = 0x20000000;            // the quit button
constexpr u32 AUCTION_LABEL_HEROINE_WINS = 0x20001000;    // the rival gave up to her bid
constexpr u32 AUCTION_LABEL_RIVAL_WINS = 0x20002000;      // + 0..2: it gave up on its own bid
constexpr u32 AUCTION_LABEL_OUT_OF_BIDS = 0x20003000;     // it raised; she has no bid left
constexpr u32 AUCTION_LABEL_BEYOND_MONEY = 0x20004000;    // it raised to her money or more
constexpr u32 AUCTION_LABEL_START_TOO_DEAR = 0x20005000;  // the start price is her money or more
// A raise the rival made is posted as the plain number of bids she has left
// (1..5).
constexpr i32 AUCTION_RIVAL_WIN_VARIANTS = 3;
