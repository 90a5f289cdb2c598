#pragma once
// The game's test data set: every file made by code here, packed into the
// archive the game reads first (data1.bin). Each part of the game adds its
// files through one function below.

#include <string>
#include <vector>

#include "tools/lib/pack_writer.h"

// The four lookup tables: dat\dir.dat, dat\dis.dat, dat\sin.dat, dat\cos.dat.
void AddTableFiles(std::vector<PackItem>* items);
// Sound effects under se\ and music under bgm\.
void AddSoundFiles(std::vector<PackItem>* items);
// The first field area and the character entries every area loads
// (testdata_field.h).
void AddFieldFiles(std::vector<PackItem>* items);

// The window skin status.bmp.
void AddStatusFiles(std::vector<PackItem>* items);
// The drops' picture item.bmp (testdata_items.h).
void AddItemFiles(std::vector<PackItem>* items);
// The face portraits under face\ (testdata_faces.h).
void AddFaceFiles(std::vector<PackItem>* items);
// The event scripts under event\.
void AddEventFiles(std::vector<PackItem>* items);
// The picture window's clear-type pictures EvDestiny\NN.bmp.
void AddDestinyFiles(std::vector<PackItem>* items);
// The title screen's pictures WdwTitle0.bmp and WdwTitle1_t.bmp.
void AddTitleFiles(std::vector<PackItem>* items);
// The level-up window's picture WdwLv.bmp.
void AddLevelUpFiles(std::vector<PackItem>* items);
// The areas a play starts in: key configuration (0x19) with its glyph entry,
// the title (0x1A) and the load of a save (0x01), whose blocks start the
// events of the title and the load.
void AddStartAreaFiles(std::vector<PackItem>* items);

// Everything above, in pack order.
std::vector<PackItem> MakeTestDataItems();

// Writes outDir/data1.bin (the folder is made when missing). The pack is
// written beside its final name first and then moved there, so a run that
// fails leaves the old pack as it was.
bool BuildTestData(const char* outDir, std::string* error);
