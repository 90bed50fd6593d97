#pragma once

/*  Enumerations shared by the records, the MIDI link and the pages. They are
    plain enums on purpose: their values travel on the wire, index tables and
    are stored in the settings as integers. */

/** A sound part of a program: the part byte of the part-parameter message,
    the zone index of the key-zone message and the row of PRG_PAR_TO_VAR. */
enum Part
{
    PART_EP   = 0, // E.Piano
    PART_SC1  = 1, // Sound Collection layer 1
    PART_CL   = 2, // Clavi
    PART_AP   = 3, // A.Piano
    PART_EXT1 = 4, // External zone 1
    PART_S8   = 5, // Synth
    PART_SC2  = 6, // Sound Collection layer 2
    PART_EXT2 = 7  // External zone 2
};

constexpr int NUM_PARTS = 8;

/** The instrument's timbre tables (first data byte of the timbre messages). */
enum TimbreTable
{
    TIMBRE_TABLE_EP = 0, // E.Piano timbres, records 0-7
    TIMBRE_TABLE_AP = 1, // A.Piano timbres, records 8-15
    TIMBRE_TABLE_CL = 2  // Clavi timbres, records 16-17
};

constexpr int NUM_TIMBRE_TABLES = 3;

/** The module held by one of the instrument's five slots. */
enum ModuleType
{
    MODULE_EP   = 0,  // E.Piano
    MODULE_SC   = 1,  // Sound Collection (two layers)
    MODULE_CL   = 2,  // Clavi
    MODULE_AP   = 3,  // A.Piano
    MODULE_EXT  = 4,  // External (two zones)
    MODULE_S8   = 5,  // Synth
    MODULE_NONE = 127 // empty slot
};

/** The effect type byte (byte 4) of an effect slot. */
enum EffectType
{
    EFX_TREMOLO = 0,
    EFX_CHORUS  = 1,
    EFX_FLANGER = 2,
    EFX_PHASER  = 3,
    EFX_WAH     = 4,
    EFX_AMP     = 5,
    EFX_DELAY   = 6,
    EFX_OTHERS  = 7  // PEQ3, PEQ5, GEQ5, Comp or Rotary, chosen by the sub-type byte
};

constexpr int NUM_EFFECT_TYPES = 8;

/** The pages of the window. */
enum MainPage
{
    PAGE_LIVE    = 0,
    PAGE_SONG    = 1,
    PAGE_PROGRAM = 2,
    PAGE_TIMBRE  = 3,
    PAGE_SYSTEM  = 4
};

/** The Program page sub-panels, in the order of the side-bar tabs. */
enum ProgPanel
{
    PROG_PANEL_COMMON    = 0,
    PROG_PANEL_KEY_RANGE = 1,
    PROG_PANEL_EPIANO    = 2,
    PROG_PANEL_APIANO    = 3,
    PROG_PANEL_CLAVI     = 4,
    PROG_PANEL_SOUND_COL = 5,
    PROG_PANEL_EXTERNAL  = 6,
    PROG_PANEL_SYNTH     = 7,
    PROG_PANEL_EFFECTS   = 8,
    PROG_PANEL_REVERB    = 9
};

/** The Timbre page sub-panels; tab k stands for value k + 1. */
enum TimbrePanel
{
    TIMBRE_PANEL_NONE      = 0,
    TIMBRE_PANEL_EPIANO    = 1,
    TIMBRE_PANEL_APIANO    = 2,
    TIMBRE_PANEL_CLAVI     = 3,
    TIMBRE_PANEL_SOUND_COL = 4
};

/** The modes of the Live page; tab k stands for value k. */
enum LiveMode
{
    LIVE_MODE_SONG    = 0,
    LIVE_MODE_PROGRAM = 1,
    LIVE_MODE_SET_1   = 2,
    LIVE_MODE_SET_2   = 3
};

/** The effect views of the EFFECTS panel. */
enum EffectsView
{
    EFX_VIEW_TREMOLO = 0,
    EFX_VIEW_CHORUS  = 1,
    EFX_VIEW_FLANGER = 2,
    EFX_VIEW_PHASER  = 3,
    EFX_VIEW_WAH     = 4,
    EFX_VIEW_AMP     = 5,
    EFX_VIEW_DELAY   = 6,
    EFX_VIEW_PEQ3    = 7,
    EFX_VIEW_PEQ5    = 8,
    EFX_VIEW_GEQ5    = 9,
    EFX_VIEW_COMP    = 10,
    EFX_VIEW_ROTARY  = 11
};

constexpr int NUM_EFFECTS_VIEWS = 12;
