#include "radionicrandom.h"

#include <QRandomGenerator>

#include <cmath>
#include <cstdlib>

namespace {

QRandomGenerator* replacedGenerator = nullptr;

// QRandomGenerator(seed) is a 32-bit Mersenne Twister set up through the standard seed
// sequence from the one value. Its first output needs only the words 0, 1 and 397 of
// the set-up state, but the seed sequence is one chain of 1,248 dependent steps over
// all 624 words, and that chain is nearly all the cost of a seeded draw. It is computed
// here without the generator's allocations, stopped once the three words are final,
// and for long lists of seeds run for many seeds side by side.
constexpr int stateWords = 624;
constexpr int twistOffset = 397;
constexpr int sequenceP = 306; // (624 - 11) / 2
constexpr int sequenceQ = sequenceP + 11;
// The second pass writes word 397 last at its step 397, words 0 and 1 earlier.
constexpr int lastNeededStep = twistOffset;

// Vectors of seeds, one lane per seed. GCC and Clang map them onto the machine's vector
// registers; each width below is the one that ran fastest for its instruction set.
using Lanes8 = quint32 __attribute__((vector_size(8 * sizeof(quint32))));
using Lanes16 = quint32 __attribute__((vector_size(16 * sizeof(quint32))));
using Lanes32 = quint32 __attribute__((vector_size(32 * sizeof(quint32))));

// Computes the first twister output for one seed (W = quint32) or for a vector of seeds.
// `words` is scratch space of stateWords entries. `nonZero` is zero where the state might
// be the all-zero one the twister replaces, which the three words alone cannot tell;
// those seeds go through the full generator.
template <typename W>
inline __attribute__((always_inline)) void firstOutputs(const W& seed, W& first, W& nonZero, W* words)
{
    for (int i = 0; i < stateWords; ++i)
        words[i] = W{} + 0x8b8b8b8bu;
    // Each step reads the word the step before wrote; it is kept in `previous` rather
    // than read back, which keeps memory out of the chain.
    W previous = words[stateWords - 1];
    for (int k = 0; k < stateWords; ++k) {
        const int kp = (k + sequenceP) % stateWords;
        const int kq = (k + sequenceQ) % stateWords;
        const W arg = words[k] ^ words[kp] ^ previous;
        const W r1 = (arg ^ (arg >> 27)) * 1664525u;
        W r2 = r1 + quint32(k == 0 ? 1 : k);
        if (k == 1)
            r2 += seed;
        words[kp] += r1;
        words[kq] += r2;
        words[k] = r2;
        previous = r2;
    }
    previous = words[stateWords - 1];
    for (int k = 0; k <= lastNeededStep; ++k) {
        const int kp = (k + sequenceP) % stateWords;
        const int kq = (k + sequenceQ) % stateWords;
        const W arg = words[k] + words[kp] + previous;
        const W r3 = (arg ^ (arg >> 27)) * 1566083941u;
        const W r4 = r3 - quint32(k);
        words[kp] ^= r3;
        words[kq] ^= r4;
        words[k] = r4;
        previous = r4;
    }
    const W upper = words[0] & 0x80000000u;
    const W y = upper | (words[1] & 0x7fffffffu);
    W z = words[twistOffset] ^ (y >> 1) ^ ((W{} - (y & 1u)) & 0x9908b0dfu);
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    z ^= z >> 18;
    first = z;
    nonZero = upper | words[1] | words[twistOffset];
}

template <typename W, int lanes>
inline __attribute__((always_inline)) void firstValuesInLanes(const quint32* seeds, quint32* values, int count)
{
    W words[stateWords];
    for (int start = 0; start < count; start += lanes) {
        const int inLane = qMin(lanes, count - start);
        W seed{};
        for (int i = 0; i < inLane; ++i)
            seed[i] = seeds[start + i];
        W first;
        W nonZero;
        firstOutputs<W>(seed, first, nonZero, words);
        for (int i = 0; i < inLane; ++i)
            values[start + i] = nonZero[i] ? first[i] : QRandomGenerator(seed[i]).generate();
    }
}

using FirstValuesKernel = void (*)(const quint32*, quint32*, int);

void firstValuesGeneric(const quint32* seeds, quint32* values, int count)
{
    firstValuesInLanes<Lanes32, 32>(seeds, values, count);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KELV_X86_KERNELS 1

__attribute__((target("avx2"))) void firstValuesAvx2(const quint32* seeds, quint32* values, int count)
{
    firstValuesInLanes<Lanes8, 8>(seeds, values, count);
}

__attribute__((target("avx512f"))) void firstValuesAvx512(const quint32* seeds, quint32* values, int count)
{
    firstValuesInLanes<Lanes16, 16>(seeds, values, count);
}
#endif

struct Kernel
{
    const char* name;
    FirstValuesKernel run;
};

// The kernels this processor can run, fastest first.
QVector<Kernel> availableKernels()
{
    QVector<Kernel> kernels;
#ifdef KELV_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        kernels.append({"avx512", firstValuesAvx512});
    if (__builtin_cpu_supports("avx2"))
        kernels.append({"avx2", firstValuesAvx2});
#endif
    kernels.append({"generic", firstValuesGeneric});
    return kernels;
}

const QVector<Kernel>& kernels()
{
    static const QVector<Kernel> available = availableKernels();
    return available;
}

} // namespace

int randomIntInRange(int a, int b)
{
    return RadionicRandom::valueInRange(RadionicRandom::globalGenerator()->generate(), a, b);
}

int seededRandomIntInRange(int a, int b, uint seed)
{
    return RadionicRandom::valueInRange(RadionicRandom::firstSeededValue(seed), a, b);
}

namespace RadionicRandom {

QRandomGenerator* globalGenerator()
{
    return replacedGenerator ? replacedGenerator : QRandomGenerator::global();
}

void setGlobalGenerator(QRandomGenerator* generator)
{
    replacedGenerator = generator;
}

int valueInRange(quint32 value, int a, int b)
{
    if (b <= a)
        return a;
    const qint64 signedValue = qint32(value);
    const qint64 width = qint64(b) - a + 1;
    return int(a + std::llabs(signedValue) % width);
}

QVector<quint32> seededValues(uint seed, int count)
{
    if (count == 1)
        return {firstSeededValue(seed)};
    QVector<quint32> values(qMax(0, count));
    if (count > 0)
        QRandomGenerator(seed).fillRange(values.data(), values.size());
    return values;
}

quint32 firstSeededValue(uint seed)
{
    quint32 words[stateWords];
    quint32 first = 0;
    quint32 nonZero = 0;
    firstOutputs<quint32>(seed, first, nonZero, words);
    return nonZero ? first : QRandomGenerator(seed).generate();
}

QVector<quint32> firstSeededValues(const QVector<quint32>& seeds)
{
    QVector<quint32> values(seeds.size());
    kernels().constFirst().run(seeds.constData(), values.data(), seeds.size());
    return values;
}

QStringList firstSeededValueKernels()
{
    QStringList names;
    for (const Kernel& kernel : kernels())
        names.append(QString::fromLatin1(kernel.name));
    return names;
}

QVector<quint32> firstSeededValues(const QVector<quint32>& seeds, const QString& kernelName)
{
    for (const Kernel& kernel : kernels()) {
        if (kernelName == QLatin1String(kernel.name)) {
            QVector<quint32> values(seeds.size());
            kernel.run(seeds.constData(), values.data(), seeds.size());
            return values;
        }
    }
    return {};
}

QList<int> prozenteAusWerten(const QVector<quint32>& values)
{
    QList<int> prozente;
    double sum = 0;
    for (quint32 v : values)
        sum += v;
    for (quint32 v : values) {
        if (sum == 0)
            prozente.append(100 / values.size());
        else
            prozente.append(int(std::floor(double(v) / sum * 100)));
    }
    return prozente;
}

QList<int> randomEbenenList(uint seed, int anzahlEbenen)
{
    return prozenteAusWerten(seededValues(seed, anzahlEbenen));
}

QVector<int> quotenAusWerten(const QVector<quint32>& values, int anzahlDatenbanken)
{
    if (anzahlDatenbanken <= 0)
        return {};
    QVector<int> quota(anzahlDatenbanken, 0);
    for (quint32 v : values)
        ++quota[int(v % quint32(anzahlDatenbanken))];
    return quota;
}

QVector<int> randomDatenbankenFairnessList(uint seed, int anzahlDatenbanken, int anzahlResultate)
{
    return quotenAusWerten(seededValues(seed, anzahlResultate), anzahlDatenbanken);
}

} // namespace RadionicRandom
