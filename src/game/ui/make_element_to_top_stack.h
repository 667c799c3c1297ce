#pragma once
// Moves an element of a stack to its top, keeping the others in their order.
#include <algorithm>
#include <stack>
#include <vector>

namespace game {

// The same elements with every copy of `objectTop` on top and the rest in their relative order.
template <class T>
std::stack<T> MakeElementToTopStack(const T& objectTop, std::stack<T> stack) {
  std::vector<T> topFirst;
  topFirst.reserve(stack.size());
  for (; !stack.empty(); stack.pop()) topFirst.push_back(stack.top());
  std::stable_partition(topFirst.begin(), topFirst.end(),
                        [&](const T& element) { return element == objectTop; });
  std::stack<T> result;
  for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) result.push(*it);
  return result;
}

}  // namespace game
