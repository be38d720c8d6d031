-- A learner's time spent, every activity counted, and the day of their last
-- activity: the class overview of the report reads them for each learner
-- without fetching a year of activities.
CREATE FUNCTION boulier.assiduite_eleve(p_classe text, p_nom text)
RETURNS TABLE (duree_ms bigint, derniere text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = boulier, pg_temp
AS $$
  SELECT coalesce(sum(a.duree_ms), 0)::bigint, max(substr(a.debut, 1, 10))
    FROM activites a JOIN eleves e ON e.uuid = a.eleve JOIN classes c ON c.id = e.classe
   WHERE c.nom = p_classe AND e.nom = p_nom
$$;

REVOKE EXECUTE ON FUNCTION boulier.assiduite_eleve(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION boulier.assiduite_eleve(text, text) TO boulier_poste, boulier_enseignant;
