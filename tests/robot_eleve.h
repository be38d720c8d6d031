// A robot learner for the exercise frame: it plays every check as the
// screens come, right unless the check needs one of its weak skills, and
// after a wrong check asks once for a retry ("r"), as a child would. What
// it met is kept, check by check, to measure what a series asked of it.
#pragma once

#include <string>
#include <vector>

#include "abacus/competences.h"

struct RobotEleve {
  Competences faiblesse = 0;  // a check needing any of these is done wrong
  struct Controle {
    Competences competences;
    bool juste;
  };
  std::vector<Controle> controles;  // every check played, in order
  int reponses = -1;  // keys it may still give at prompts; -1: no end

  RobotEleve();   // plays from now on: the frame's hook and the key source
  ~RobotEleve();  // no longer
  RobotEleve(const RobotEleve&) = delete;
  RobotEleve& operator=(const RobotEleve&) = delete;

  // The share of the checks played since check debut that need skill c.
  double part(int c, size_t debut = 0) const;

  // Internals of the hooks.
  void avant_tour(uint32_t attendu, int code, Competences competences);
  void touche_suivante();
  uint32_t attendu_courant = 0, attendu_recommence = UINT32_MAX;
};
