// route01's question answered with the Boost Graph Library, as a baseline
// for bench/run to time route01 against: the same input text, the same cost
// of a link and the same answer bytes, with the links held in a compressed
// sparse row graph and the search left to dijkstra_shortest_paths. It is
// written the way a user of the library would write it, on one thread, and
// trusts its input: valid networks with non-negative costs only.
//
//   route01_bgl < NETWORK

#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>
#include <boost/property_map/property_map.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Whitespace-separated numbers, taken off the whole input with from_chars.
class Numbers {
public:
    explicit Numbers(const std::string& text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    template <class T>
    T next() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\t' || *at_ == '\r'))
            ++at_;
        T value{};
        at_ = std::from_chars(at_, end_, value).ptr;
        return value;
    }

private:
    const char* at_;
    const char* end_;
};

std::string readAll(std::FILE* in) {
    std::string text;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    return text;
}

// Gives a container's memory back (assigning {} would keep its capacity).
template <class T>
void release(T& container) {
    T().swap(container);
}

struct Node {
    std::int32_t x;  // truncated toward zero, as route01 measures lengths
    std::int32_t y;
    double delay;
};

// The squared difference is formed in 32-bit arithmetic, as route01 does.
double length(const Node& a, const Node& b) {
    const std::int32_t dx = a.x - b.x;
    const std::int32_t dy = a.y - b.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// One link line, its pair keyed by the lower index first, so that the two
// orders of a pair meet when the lines are sorted.
struct Line {
    std::uint64_t pair;
    double speed;
};

struct Hop {
    double time;
};

// 32-bit vertices and edge numbers: eight million directed links fit, in
// half the memory of the default size_t ones.
using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Hop,
                                                 boost::no_property, std::uint32_t, std::uint32_t>;

}  // namespace

int main() {
    std::string text = readAll(stdin);
    Numbers in(text);

    const auto n = in.next<std::int32_t>();
    std::vector<Node> nodes(n);
    for (Node& node : nodes) {
        node.x = static_cast<std::int32_t>(in.next<double>());
        node.y = static_cast<std::int32_t>(in.next<double>());
        node.delay = in.next<double>();
    }

    const auto m = in.next<std::int32_t>();
    std::vector<Line> lines;
    lines.reserve(std::max(m, 0));
    for (std::int32_t i = 0; i < m; ++i) {
        const auto a = in.next<std::uint32_t>();
        const auto b = in.next<std::uint32_t>();
        const auto speed = in.next<double>();
        if (a == b)
            continue;  // a link to itself never shortens a route
        lines.push_back({std::uint64_t{std::min(a, b)} << 32 | std::max(a, b), speed});
    }
    const auto source = in.next<std::uint32_t>();
    const auto target = in.next<std::uint32_t>();
    release(text);

    // The last line for a pair wins, so the sort must keep the lines of a
    // pair in input order; a speed of -1 leaves the pair unlinked.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& l, const Line& r) { return l.pair < r.pair; });
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;
    std::vector<Hop> hops;
    ends.reserve(2 * lines.size());
    hops.reserve(2 * lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size() && lines[i + 1].pair == lines[i].pair)
            continue;
        if (lines[i].speed == -1.0)
            continue;
        const auto a = static_cast<std::uint32_t>(lines[i].pair >> 32);
        const auto b = static_cast<std::uint32_t>(lines[i].pair);
        const double run = length(nodes[a], nodes[b]) / lines[i].speed;
        // each way pays the delay of the node it leaves
        ends.emplace_back(a, b);
        hops.push_back({run + nodes[a].delay});
        ends.emplace_back(b, a);
        hops.push_back({run + nodes[b].delay});
    }
    release(lines);

    const Graph graph(boost::edges_are_unsorted_multi_pass, ends.begin(), ends.end(), hops.begin(),
                      static_cast<std::uint32_t>(n));
    release(ends);
    release(hops);

    std::vector<double> times(n);
    boost::dijkstra_shortest_paths_no_color_map(
        graph, source,
        boost::weight_map(boost::get(&Hop::time, graph))
            .distance_map(boost::make_iterator_property_map(times.begin(),
                                                             boost::get(boost::vertex_index, graph))));

    // the library's mark of a node it never reached
    if (times[target] == std::numeric_limits<double>::max())
        std::puts("NE POSTOJI PUT");
    else
        std::printf("%.2lf\n", nodes[target].delay + times[target]);
    return 0;
}
