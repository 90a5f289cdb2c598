#pragma once
// The value functions by group, each entering its own into ValueFuncTable
// (FillValueFuncTable calls them all).

void FillRecordValueFuncs();  // fields of the record itself
void FillStatValueFuncs();    // hp, mp, money, exp: the heroine's keep the flag store
void FillWorldValueFuncs();   // game-wide values: map, mode, flags, equipment, auction
