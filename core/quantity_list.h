#pragma once

// The one list of what the load calculation stores on its way, in the order
// in which it computes them. The enum Quantity, quantityName, the members of
// LoadSteps and the words of calculationErrorMessage are all made from it, so
// a quantity added or renamed here is added or renamed everywhere.
//
// A row names the quantity as the code spells it and, for those that can
// fault, says in the genitive what was being computed ("при вычислении ...").
// The caller passes one macro for each kind of row:
//   single(name, words)  a single kept in LoadSteps
//   wide(name, words)    the one quantity kept in double in LoadSteps
//   factor(name)         a single in LoadSteps that is chosen, not computed,
//                        and so never faults: not a Quantity
//   load(name, words)    one of the nine results, kept in LoadSteps::loads
// RUDDER_SKIP_QUANTITY stands for a kind the caller has no use for.

#define RUDDER_SKIP_QUANTITY(...)

// clang-format off
#define RUDDER_QUANTITIES(single, wide, factor, load)                                             \
    /* The coefficient for going ahead and astern */                                             \
    single(cy0, "коэффициента подъемной силы руля (передний и задний ход)")                      \
    single(cn, "коэффициента нормальной силы (передний и задний ход)")                           \
    /* The propeller's thrust and the hull's wake, ahead */                                      \
    single(thrust, "упора гребного винта")                                                       \
    single(froude, "числа Фруда")                                                                \
    single(wakeCorrection, "поправки попутного потока на число Фруда")                           \
    single(volume, "объемного водоизмещения")                                                    \
    wide(wakeRoot, "корня из отношения водоизмещения к высоте руля")                             \
    single(wake, "коэффициента попутного потока")                                                \
    single(advanceSpeed, "скорости набегающего на винт потока")                                  \
    single(sigma, "коэффициента нагрузки гребного винта по упору")                               \
    single(kSigma, "коэффициента влияния гребного винта")                                        \
    single(kWake, "коэффициента влияния попутного потока")                                       \
    /* Factors of every force */                                                                \
    factor(kClass)                                                                               \
    factor(kLength)                                                                              \
    /* Going ahead */                                                                            \
    load(forceAhead, "нормальной силы на пере руля на переднем ходу")                            \
    single(x0, "положения центра давления расчетного сечения")                                   \
    single(xCp, "положения центра давления на переднем ходу")                                    \
    load(armAhead, "плеча силы давления воды на переднем ходу")                                  \
    load(momentAhead, "момента на баллере руля на переднем ходу")                                \
    /* Going astern */                                                                           \
    single(halfWake, "попутного потока на заднем ходу")                                          \
    single(kWakeAstern, "коэффициента влияния попутного потока на заднем ходу")                  \
    single(speedAstern, "скорости заднего хода")                                                 \
    load(forceAstern, "нормальной силы на пере руля на заднем ходу")                             \
    load(armAstern, "плеча силы давления воды на заднем ходу")                                   \
    load(momentAstern, "момента на баллере руля на заднем ходу")                                 \
    /* The emergency drive */                                                                    \
    single(cy0E, "коэффициента подъемной силы руля (запасной привод)")                           \
    single(cnE, "коэффициента нормальной силы (запасной привод)")                                \
    single(speedEmergency, "скорости при запасном приводе")                                      \
    single(powerEmergency, "мощности при запасном приводе")                                      \
    single(thrustE, "упора гребного винта при запасном приводе")                                 \
    single(froudeE, "числа Фруда при запасном приводе")                                          \
    single(wakeCorrectionE, "поправки попутного потока при запасном приводе")                    \
    single(wakeE, "коэффициента попутного потока при запасном приводе")                          \
    single(advanceSpeedE, "скорости набегающего на винт потока при запасном приводе")            \
    single(sigmaE, "коэффициента нагрузки гребного винта при запасном приводе")                  \
    single(kSigmaE, "коэффициента влияния гребного винта при запасном приводе")                  \
    single(kWakeE, "коэффициента влияния попутного потока при запасном приводе")                 \
    load(forceEmergency, "нормальной силы на пере руля при запасном приводе")                    \
    single(xCpE, "положения центра давления при запасном приводе")                               \
    load(armEmergency, "плеча силы давления воды при запасном приводе")                          \
    load(momentEmergency, "момента на баллере руля при запасном приводе")
// clang-format on
