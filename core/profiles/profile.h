// File profiles: the settings of one file type (record format and length, character sets,
// numbering, bounds, tabs, caps, terminators, colorization), the <NAME>.fp reader and writer, and
// the choice of a profile for a file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Session;
struct ColorizationDef;

enum FileProfileCharset { FP_CHARSET_ISO8859 = 0, FP_CHARSET_IBMPC = 1, FP_CHARSET_EBCDIC = 2 };
enum FileProfileNumberType {
    FP_NUMBER_NONE = 0,
    FP_NUMBER_COBOL = 1,
    FP_NUMBER_STANDARD = 2,
    FP_NUMBER_COBSTD = 3,
    FP_NUMBER_OTHER = 4
};
enum FileProfileNumberAuto { FP_NUMAUTO_NONE = 0, FP_NUMAUTO_FULL = 1, FP_NUMAUTO_INCR = 2 };
enum FileProfileCaps { FP_CAPS_OFF = 0, FP_CAPS_ON = 1, FP_CAPS_AUTO = 2 };

// Limits of the record and of its texts (a value longer than its text is refused when read).
constexpr int32_t kFpMaxRecLenMin = 8;
constexpr int32_t kFpMaxRecLenMax = 128000;
constexpr int32_t kFpTabSlots = 32;  // at most 31 stops, then a zero slot
constexpr int32_t kFpTabStopMax = 4000;
constexpr size_t kFpProfileNameMax = 63;

struct FileProfile {
    char EyeCatcher[9] = {};            // "FILEPROF"; a record without it is never freed
    ColorizationDef* ClrDef = nullptr;  // loaded for Color when read; owned by the profile
    void (*ClrDefFree)(ColorizationDef* def) = nullptr;  // frees ClrDef; from its reader
    int32_t CharsetFile = 0;                             // FileProfileCharset
    int32_t CharsetDisplay = 0;                          // FP_CHARSET_ISO8859 or FP_CHARSET_IBMPC
    int32_t NumberType = 0;                              // FileProfileNumberType
    int32_t NumberAuto = 0;                              // FileProfileNumberAuto
    int32_t CapsMode = 0;                                // FileProfileCaps
    int32_t MaxRecLen = 0;                               // 8..128000
    int32_t Offset = 0;                // horizontal offset at open; 0..MaxRecLen-1
    int32_t PromptKeystrokeLimit = 0;  // keystrokes before a SAVE reminder; 0 never
    int32_t BoundsLeft = 0;
    int32_t BoundsRight = 0;
    int32_t TabsIn = 0;                          // tab width expanded when read, 0..9
    int32_t TabsOut = 0;                         // tab width compressed when written, 0..9
    std::array<int32_t, kFpTabSlots> Tabs = {};  // stops for the Tab key, ended by a 0 slot
    int32_t NumberStart = 0;
    int32_t NumberIncrement = 0;
    int32_t NumberStepdownIncrement = 0;
    int32_t NumberColStart = 0;
    int32_t NumberColEnd = 0;
    int32_t RDPAddToReclen = 0;
    int32_t BOOLbackup = 0;
    int32_t CapsOn = 0;  // CAPS state of the open file; never in the .fp file
    int32_t BOOLeofread = 0;
    int32_t BOOLeofwrite = 0;
    int32_t BOOLlock = 0;  // automatic rewrites of the .fp file are skipped
    int32_t BOOLreadeorstrict = 0;
    int32_t BOOLnewfileUTF16 = 0;
    char Recfm = 0;                       // 'F', 'V' or 'R' (RDP)
    std::string RDPReclenByteOrder;       // "Intel" or "IBM", up to 7
    std::string RDPStaticBefore;          // up to 15
    std::string RDPStaticAfter;           // up to 15
    std::string LongRecordOption;         // "AutoIncrease" or "Notify", up to 15
    std::string MaxRecordOption;          // "Fold" or "Notify", up to 15
    std::string TrailingBlanksOption;     // users test the first letter, up to 23
    std::string NewFileRecordTerminator;  // "CR+LF", "LF" or "CR"
    std::string ProfileName;              // upper case, up to 63; the file is <ProfileName>.fp
    std::string Color;                    // colorization type, up to 7
    std::string Template;                 // up to 7
    std::string Imacro;                   // initial macro, up to 15
    std::string Xmacro;                   // exit macro, up to 15
    std::string MaskLine;                 // up to 130
    bool ReadIncomplete = false;
};

// A new profile read from <name>.fp along ZPATH.FILEPROFILES, else DEFAULT.fp, else the built-in
// values; never null. An invalid line is reported (FILEPROF5) and ends the reading.
FileProfile* FileProfileRead(Session* s, std::string_view name);
// Writes <ProfileName>.fp whole into the first folder of ZPATH.FILEPROFILES. 0 when written or
// when there is nothing to do (respectLock with BOOLlock set, or no name); -1 after a message.
// Refused (FILEPROF24, -1) for a profile whose reading an invalid line stopped: writing it would
// drop every line after that one.
int FileProfileWrite(Session* s, const FileProfile* p, bool respectLock);
// False after FILEPROF24 when p was not read whole and so may not be written back.
bool FileProfileWritable(Session* s, const FileProfile* p);
// The profile name a file of that path gets (at most 63 characters); may ask the user and shows
// the no-match messages.
std::string FileProfileSelect(Session* s, std::string_view filePath);
// Frees a profile made by FileProfileRead; null or a record without the eye-catcher is ignored.
void FileProfileFree(FileProfile* p);
// Fills p with the built-in profile (no name).
void FileProfileBuiltin(FileProfile* p);
// Column 0 clears the stops and gives 0; else stores the column in the first free of the first
// 30 slots and gives its index, 30 when they are full. Does not sort.
int FileProfileTabsAdd(FileProfile* p, int32_t column);
// True for a name that may become a file name: not empty, no '/', no "..".
bool FileProfileNameIsPlain(std::string_view name);

// Accessors; each gives the default without a profile.
int32_t FileProfileGetMaxRecLen(const FileProfile* p);        // 128
int32_t FileProfileGetBoundsLeft(const FileProfile* p);       // 1
int32_t FileProfileGetBoundsRight(const FileProfile* p);      // 255
int32_t FileProfileGetCharsetDisplay(const FileProfile* p);   // 0
int32_t FileProfileGetCharsetFile(const FileProfile* p);      // 0
ColorizationDef* FileProfileGetClrDef(const FileProfile* p);  // null
int32_t FileProfileGetNumberType(const FileProfile* p);       // 0
int32_t FileProfileGetOffset(const FileProfile* p);           // 0
char FileProfileGetRecfm(const FileProfile* p);               // 'V'
int32_t* FileProfileGetTabs(FileProfile* p);                  // null
// Typed characters from 128 up are translated ANSI to OEM for a file of ASCII-IBMPC: a property
// of the task's profile, never of the session. 0 without a profile.
int32_t FileProfileGetAnsiToOem(const FileProfile* p);
void FileProfileSetBoundsLeft(FileProfile* p, int32_t column);
void FileProfileSetBoundsRight(FileProfile* p, int32_t column);
