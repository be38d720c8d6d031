-- The abacus skills that each checked step needs, by their codes as the
-- PCs name them ("dix+9"), so that a learner's masteries follow the
-- learner from PC to PC. Steps sent before have none.
ALTER TABLE boulier.etapes ADD COLUMN competences text[] NOT NULL DEFAULT '{}';

-- As the function of the first step, with each step's skills as one text of
-- codes separated by blanks ("direct+ dix+9", "" for none). A PC of an
-- earlier version keeps calling the other one.
CREATE FUNCTION boulier.ajouter_activite(
  p_uuid uuid, p_classe text, p_eleve uuid, p_nom text, p_poste text,
  p_genre text, p_debut text, p_duree_ms bigint, p_operation text, p_niveau integer,
  p_operande1 bigint, p_operande2 bigint, p_bravo boolean, p_cours boolean,
  p_exemples integer, p_termine boolean, p_calcul text, p_juste boolean,
  e_uuid uuid[], e_genre text[], e_essai integer[], e_juste boolean[], e_suite text[],
  e_competences text[])
RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
BEGIN
  IF NOT ajouter_activite(p_uuid, p_classe, p_eleve, p_nom, p_poste, p_genre, p_debut, p_duree_ms,
                          p_operation, p_niveau, p_operande1, p_operande2, p_bravo, p_cours,
                          p_exemples, p_termine, p_calcul, p_juste,
                          e_uuid, e_genre, e_essai, e_juste, e_suite) THEN
    RETURN false;
  END IF;
  UPDATE etapes SET competences = string_to_array(t.c, ' ')
    FROM unnest(e_uuid, e_competences) AS t(u, c)
   WHERE etapes.uuid = t.u AND t.c <> '';
  RETURN true;
END
$$;

-- The skills of one learner's steps that have some.
CREATE FUNCTION boulier.competences_eleve(p_classe text, p_nom text)
RETURNS TABLE (etape uuid, competences text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT t.uuid, array_to_string(t.competences, ' ')
    FROM etapes t JOIN activites a ON a.uuid = t.activite JOIN eleves e ON e.uuid = a.eleve
    JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe AND e.nom = p_nom AND cardinality(t.competences) > 0
$$;

REVOKE EXECUTE ON FUNCTION boulier.ajouter_activite(
    uuid, text, uuid, text, text, text, text, bigint, text, integer, bigint, bigint, boolean,
    boolean, integer, boolean, text, boolean, uuid[], text[], integer[], boolean[], text[], text[]),
  boulier.competences_eleve(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION boulier.ajouter_activite(
    uuid, text, uuid, text, text, text, text, bigint, text, integer, bigint, bigint, boolean,
    boolean, integer, boolean, text, boolean, uuid[], text[], integer[], boolean[], text[], text[]),
  boulier.competences_eleve(text, text)
  TO boulier_poste, boulier_enseignant;
