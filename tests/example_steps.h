#pragma once

// The calculation note's forty-one steps of the two worked examples, each
// result as the note writes it: the stored value to seven significant
// digits with a decimal comma, and its unit. The nine loads among them are
// the window's texts of the same examples.

#include <array>

namespace rudder::testdata {

// Side rudder, class O, below the water.
inline constexpr std::array<const char*, 41> firstExampleStepResults = {
    "1,390988",       // 1 cy0
    "1,54963",        // 2 cn
    "54600 Н",        // 3 thrust
    "0,288528",       // 4 froude
    "0,01859087",     // 5 wakeCorrection
    "1260 м³",        // 6 volume
    "2,323879",       // 7 wakeRoot
    "0,1825052",      // 8 wake
    "5,722464 м/с",   // 9 advanceSpeed
    "1,88801",        // 10 sigma
    "1,616282",       // 11 kSigma
    "0,6682978",      // 12 kWake
    "1",              // 13 kClass
    "1",              // 14 kLength
    "123027,6 Н",     // 15 forceAhead
    "0,176",          // 16 x0
    "0,282192",       // 17 xCp
    "0,04828799 м",   // 18 armAhead
    "5940,756 Н·м",   // 19 momentAhead
    "0,09125258",     // 20 halfWake
    "0,8258219",      // 21 kWakeAstern
    "4,9 м/с",        // 22 speedAstern
    "46089,05 Н",     // 23 forceAstern
    "-0,701712 м",    // 24 armAstern
    "-32341,24 Н·м",  // 25 momentAstern
    "0,7945253",      // 26 cy0E
    "0,8114123",      // 27 cnE
    "4,2 м/с",        // 28 speedEmergency
    "129600 Вт",      // 29 powerEmergency
    "19656 Н",        // 30 thrustE
    "0,1731168",      // 31 froudeE
    "0",              // 32 wakeCorrectionE
    "0,201096",       // 33 wakeE
    "3,355397 м/с",   // 34 advanceSpeedE
    "1,976902",       // 35 sigmaE
    "1,642683",       // 36 kSigmaE
    "0,6382475",      // 37 kWakeE
    "22509,94 Н",     // 38 forceEmergency
    "0,2480567",      // 39 xCpE
    "-0,002914891 м", // 40 armEmergency
    "-65,61401 Н·м",  // 41 momentEmergency
};

// Centre plane, class P, above the water.
inline constexpr std::array<const char*, 41> secondExampleStepResults = {
    "1,3395",        // 1 cy0
    "1,492269",      // 2 cn
    "87300,01 Н",    // 3 thrust
    "0,3569608",     // 4 froude
    "0,03060735",    // 5 wakeCorrection
    "2496 м³",       // 6 volume
    "2,329364",      // 7 wakeRoot
    "0,3216465",     // 8 wake
    "6,783535 м/с",  // 9 advanceSpeed
    "0,9986588",     // 10 sigma
    "1,40175",       // 11 kSigma
    "0,4601634",     // 12 kWake
    "0,95",          // 13 kClass
    "1,25",          // 14 kLength
    "285761,4 Н",    // 15 forceAhead
    "0,184",         // 16 x0
    "0,2942738",     // 17 xCp
    "-0,01145238 м", // 18 armAhead
    "-3272,647 Н·м", // 19 momentAhead
    "0,1608233",     // 20 halfWake
    "0,7042176",     // 21 kWakeAstern
    "7 м/с",         // 22 speedAstern
    "152870,5 Н",    // 23 forceAstern
    "-0,8114523 м",  // 24 armAstern
    "-124047,2 Н·м", // 25 momentAstern
    "0,7651154",     // 26 cy0E
    "0,7813774",     // 27 cnE
    "6 м/с",         // 28 speedEmergency
    "324000 Вт",     // 29 powerEmergency
    "31428 Н",       // 30 thrustE
    "0,2141765",     // 31 froudeE
    "0,00276441",    // 32 wakeCorrectionE
    "0,3550183",     // 33 wakeE
    "3,86989 м/с",   // 34 advanceSpeedE
    "1,104675",      // 35 sigmaE
    "1,441358",      // 36 kSigmaE
    "0,4160014",     // 37 kWakeE
    "50073,01 Н",    // 38 forceEmergency
    "0,2588265",     // 39 xCpE
    "-0,0823471 м",  // 40 armEmergency
    "-4123,367 Н·м", // 41 momentEmergency
};

} // namespace rudder::testdata
